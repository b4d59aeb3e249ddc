#pragma once

#include "data/Enums.h"
#include "kit/text/LinglyKeys.h"

#include <map>
#include <vector>

namespace drovenne {

struct Objective {
    ObjetiveType objetiveType = ObjetiveType::DELIVERED_PACKAGES_OBJ;
    pebblekit::LinglyKeys linglyKey = pebblekit::LinglyKeys::PLAY;
};

// The text key of each objective type.
struct ObjectivesData {
    std::vector<Objective> objectives;

    // Builds the lookup; a duplicate objetiveType throws DataError. Running it
    // again rebuilds the lookup.
    void Init();

    // The type's text key, or the key of value 0 when the type has no entry.
    pebblekit::LinglyKeys GetLinglyKeys(ObjetiveType type) const;

private:
    std::map<ObjetiveType, pebblekit::LinglyKeys> objectivesLocalizationId_;
};

} // namespace drovenne
