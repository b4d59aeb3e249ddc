/*
 * Holds the device settings in memory and tells listeners when one of the five switches is set.
 * Those setters go through Set, which assigns the field and then raises its event; the remaining
 * setters only assign. ToJson and FromJson carry the values to and from the stored text, but not
 * the events' listeners.
 */
#pragma once

#include "map/MapSaveData.h"
#include "platform/core/Event.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace drovenne {

// The device's own record: the player's switches, consent, the rating prompt
// and the game in progress. Setters store, then raise; they never save.
class LocalData {
public:
    LocalData() = default;
    // Deleting the copy operations also leaves the class without implicit moves, so a record stays
    // at one address and is passed by reference or pointer.
    LocalData(const LocalData&) = delete;
    LocalData& operator=(const LocalData&) = delete;

    // The events carry no value; a listener reads the new one from the getter.
    platform::Event<> MusicValueChangeEvent;
    platform::Event<> EffectsValueChangeEvent;
    platform::Event<> VibrationValueChangeEvent;
    platform::Event<> WeatherValueChangeEvent;
    platform::Event<> NightViewValueChangeEvent;

    bool MUSIC() const { return music; }
    void SetMUSIC(bool value) { Set(music, value, MusicValueChangeEvent); }
    bool EFFECTS() const { return effects; }
    void SetEFFECTS(bool value) { Set(effects, value, EffectsValueChangeEvent); }
    bool VIBRATIONS() const { return vibrations; }
    void SetVIBRATIONS(bool value) { Set(vibrations, value, VibrationValueChangeEvent); }
    bool WEATHER() const { return weather; }
    void SetWEATHER(bool value) { Set(weather, value, WeatherValueChangeEvent); }
    bool NIGHT_VIEW() const { return nightView; }
    void SetNIGHT_VIEW(bool value) { Set(nightView, value, NightViewValueChangeEvent); }
    bool GDPR_ACCEPTED() const { return gdprAccepted; }
    void SetGDPR_ACCEPTED(bool value) { gdprAccepted = value; }
    int LAST_RATING_POPUP_GAME() const { return lastRatingPopupGame; }
    void SetLAST_RATING_POPUP_GAME(int value) { lastRatingPopupGame = value; }
    bool IS_RATING_COMPLETE() const { return isRatingComplete; }
    void SetIS_RATING_COMPLETE(bool value) { isRatingComplete = value; }
    // The game in progress; none when no game is stored.
    const std::optional<MapSaveData>& MAPSAVE_DATA() const { return mapSaveData; }
    // Passing nullopt clears the stored game.
    void SetMAPSAVE_DATA(std::optional<MapSaveData> value) { mapSaveData = std::move(value); }

    nlohmann::ordered_json ToJson() const;
    // Absent members keep the defaults; a wrong type throws RecordError.
    static std::unique_ptr<LocalData> FromJson(const nlohmann::json& json);

private:
    // The field is assigned before the event, so a listener calling the getter sees the new value.
    // Setting the same value again still raises it.
    static void Set(bool& field, bool value, const platform::Event<>& event)
    {
        field = value;
        event.Raise();
    }

    // These defaults also stand in for members absent from a stored record, so changing one
    // affects such records too.
    bool music = true;
    bool effects = true;
    bool vibrations = true;
    bool weather = false;
    bool nightView = false;
    bool gdprAccepted = false;
    int lastRatingPopupGame = 0;
    bool isRatingComplete = false;
    std::optional<MapSaveData> mapSaveData;
};

} // namespace drovenne
