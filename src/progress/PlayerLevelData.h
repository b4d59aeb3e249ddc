#pragma once

#include "data/Enums.h"
#include "platform/core/Event.h"

#include <nlohmann/json_fwd.hpp>

namespace drovenne {

// The progress of one level: its best score and which objectives were ever met.
class PlayerLevelData {
public:
    explicit PlayerLevelData(LevelId levelId) : levelId_(levelId) { }
    PlayerLevelData(const PlayerLevelData&) = delete;
    PlayerLevelData& operator=(const PlayerLevelData&) = delete;

    platform::Event<> HighScoreChangeEvent;
    platform::Event<> ObjectivesChangeEvent;

    LevelId LEVEL_ID() const { return levelId_; }
    int HIGHSCORE() const { return highScore_; }
    bool OBJECTIVE_ZERO() const { return objectiveZero_; }
    bool OBJECTIVE_ONE() const { return objectiveOne_; }
    bool OBJECTIVE_TWO() const { return objectiveTwo_; }

    void SetHIGHSCORE(int value)
    {
        highScore_ = value;
        HighScoreChangeEvent.Raise();
    }
    void SetOBJECTIVE_ZERO(bool value) { SetObjective(objectiveZero_, value); }
    void SetOBJECTIVE_ONE(bool value) { SetObjective(objectiveOne_, value); }
    void SetOBJECTIVE_TWO(bool value) { SetObjective(objectiveTwo_, value); }

    // Objective i of the level (0, 1 or 2).
    bool Objective(int i) const { return i == 0 ? objectiveZero_ : i == 1 ? objectiveOne_ : objectiveTwo_; }
    void SetObjective(int i, bool value)
    {
        if (i == 0) {
            SetOBJECTIVE_ZERO(value);
        } else if (i == 1) {
            SetOBJECTIVE_ONE(value);
        } else {
            SetOBJECTIVE_TWO(value);
        }
    }
    // How many of the three objectives have been met: the level's stars.
    int Stars() const { return int{objectiveZero_} + int{objectiveOne_} + int{objectiveTwo_}; }

    nlohmann::ordered_json ToJson() const;
    // Fills the record from stored JSON; absent members keep their values,
    // a wrong type throws RecordError. The level id is read by the bucket.
    void ReadJson(const nlohmann::json& json);

private:
    void SetObjective(bool& field, bool value)
    {
        field = value;
        ObjectivesChangeEvent.Raise();
    }

    LevelId levelId_;
    int highScore_ = 0;
    bool objectiveZero_ = false;
    bool objectiveOne_ = false;
    bool objectiveTwo_ = false;
};

} // namespace drovenne
