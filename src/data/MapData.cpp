/*
 * Serves the shared templates and configurations by kind. Init walks each authored list and stores
 * every kind's position in a map; the getters look the position up and return a pointer into the
 * list itself. Init must therefore run after the lists are filled and before the first lookup, and
 * a returned pointer holds only while its list is left unchanged.
 */
#include "data/MapData.h"

#include "data/DataError.h"

namespace drovenne {
namespace {

// Indexes a list by each entry's kind; a kind given twice is an authoring fault.
template <typename Kind, typename Entry, typename KindOf>
void IndexByKind(std::map<Kind, std::size_t>& index, const std::vector<Entry>& entries, KindOf kindOf)
{
    // Without this, a second Init would take the entries of the first for duplicates.
    index.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Kind kind = kindOf(entries[i]);
        if (!index.emplace(kind, i).second) {
            throw DataError(
                "MapData: " + std::string(EnumNames<Kind>::typeName) + " " + EnumNameString(kind) + " given twice");
        }
    }
}

// The index must have been built from these same entries, because the stored position is used
// without a range check.
template <typename Kind, typename Entry>
const Entry* Lookup(const std::map<Kind, std::size_t>& index, const std::vector<Entry>& entries, Kind kind)
{
    const auto it = index.find(kind);
    return it == index.end() ? nullptr : &entries[it->second];
}

} // namespace

void MapData::Init()
{
    IndexByKind(landmarks_, landmarkData.landmarks, [](const LandmarkTemplate& t) { return t.landmarkType; });
    IndexByKind(decorations_, decorationData.decorations, [](const DecorationTemplate& t) { return t.decorationType; });
    // The decorations_ map iterates in enumeration order, so the authored order needs a list of
    // its own. Duplicates have already thrown above, so each kind appears once.
    decorationKeys_.clear();
    for (const auto& decoration : decorationData.decorations) {
        decorationKeys_.push_back(decoration.decorationType);
    }
    IndexByKind(destinationPackageData_, destinationPackageConfigs,
        [](const DestinationPackageConfig& c) { return c.destinationPackageType; });
    IndexByKind(
        coinGeneratorData_, coinGeneratorConfigs, [](const CoinGeneratorConfig& c) { return c.coinGeneratorType; });
}

const LandmarkTemplate* MapData::GetLandmark(LandmarkType type) const
{
    return Lookup(landmarks_, landmarkData.landmarks, type);
}

const DecorationTemplate* MapData::GetDecoration(DecorationType type) const
{
    return Lookup(decorations_, decorationData.decorations, type);
}

const DestinationPackageConfig* MapData::GetDestinationPackageConfig(DestinationPackageType type) const
{
    return Lookup(destinationPackageData_, destinationPackageConfigs, type);
}

const CoinGeneratorConfig* MapData::GetCoinGeneratorConfig(CoinGeneratorType type) const
{
    return Lookup(coinGeneratorData_, coinGeneratorConfigs, type);
}

std::vector<DecorationType> MapData::GetDecorationKeys() const { return decorationKeys_; }

} // namespace drovenne
