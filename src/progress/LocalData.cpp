/*
 * Converts the device record to and from JSON, with the game in progress nested inside it. Loading
 * starts from the defaults and overwrites what the JSON holds.
 */
#include "progress/LocalData.h"

#include "data/DataError.h"
#include "progress/RecordJson.h"

namespace drovenne {

nlohmann::ordered_json LocalData::ToJson() const
{
    // Without a game the member is written as null, which FromJson reads the same way as an absent
    // one.
    return {{"music", music}, {"effects", effects}, {"vibrations", vibrations}, {"weather", weather},
        {"nightView", nightView}, {"gdprAccepted", gdprAccepted}, {"lastRatingPopupGame", lastRatingPopupGame},
        {"isRatingComplete", isRatingComplete},
        {"mapSaveData", mapSaveData ? mapSaveData->ToJson() : nlohmann::ordered_json(nullptr)}};
}

std::unique_ptr<LocalData> LocalData::FromJson(const nlohmann::json& json)
{
    record_json::RequireObject(json, "localData");
    // Built on the heap because the record can be neither copied nor moved.
    auto data = std::make_unique<LocalData>();
    record_json::Read(json, "music", data->music);
    record_json::Read(json, "effects", data->effects);
    record_json::Read(json, "vibrations", data->vibrations);
    record_json::Read(json, "weather", data->weather);
    record_json::Read(json, "nightView", data->nightView);
    record_json::Read(json, "gdprAccepted", data->gdprAccepted);
    record_json::Read(json, "lastRatingPopupGame", data->lastRatingPopupGame);
    record_json::Read(json, "isRatingComplete", data->isRatingComplete);
    if (const auto it = json.find("mapSaveData"); it != json.end() && !it->is_null()) {
        try {
            data->mapSaveData = MapSaveData::FromJson(*it);
        } catch (const DataError& error) {
            // Turns the map's error into RecordError and adds the member's name, so callers see
            // the same error type as for the other members.
            throw RecordError(std::string("member \"mapSaveData\": ") + error.what());
        }
    }
    return data;
}

} // namespace drovenne
