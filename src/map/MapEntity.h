#pragma once

#include "data/Enums.h"

namespace drovenne {

// The base of every object that stands on the map grid. The grid groups the
// entities covering a node by their kind.
class MapEntity {
public:
    // The default kind is the enumeration's first value, as for any fresh object.
    MapEntity() = default;
    explicit MapEntity(MapEntityType type) : mapEntityType(type) { }
    MapEntity(const MapEntity&) = delete;
    MapEntity& operator=(const MapEntity&) = delete;
    virtual ~MapEntity() = default;

    virtual void Init() { }

    MapEntityType mapEntityType = MapEntityType::Station;
};

} // namespace drovenne
