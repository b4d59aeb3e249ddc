/*
 * Maps each objective type to its text key: Init fills the map from the authored list and
 * GetLinglyKeys answers from the map alone, so a change to the list needs another Init.
 */
#include "data/ObjectivesData.h"

#include "data/DataError.h"

namespace drovenne {

void ObjectivesData::Init()
{
    objectivesLocalizationId_.clear();
    for (const auto& objective : objectives) {
        if (!objectivesLocalizationId_.emplace(objective.objetiveType, objective.linglyKey).second) {
            throw DataError("ObjectivesData: objetiveType " + EnumNameString(objective.objetiveType) + " given twice");
        }
    }
}

pebblekit::LinglyKeys ObjectivesData::GetLinglyKeys(ObjetiveType type) const
{
    const auto it = objectivesLocalizationId_.find(type);
    return it == objectivesLocalizationId_.end() ? pebblekit::LinglyKeys{} : it->second;
}

} // namespace drovenne
