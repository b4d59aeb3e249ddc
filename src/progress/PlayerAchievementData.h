#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace drovenne {

// The progress of one achievement of the games service.
class PlayerAchievementData {
public:
    explicit PlayerAchievementData(std::string achievementId) : achievementId_(std::move(achievementId)) { }

    const std::string& AchievementId() const { return achievementId_; }
    // The last progress reported, 100 when complete.
    double PERCENTAGE() const { return percentage_; }
    void SetPERCENTAGE(double value) { percentage_ = value; }
    bool IS_COMPLETED() const { return isCompleted_; }
    void SetIS_COMPLETED(bool value) { isCompleted_ = value; }

    nlohmann::ordered_json ToJson() const;
    // Absent members keep their values; a wrong type throws RecordError. The
    // key is read by the bucket.
    void ReadJson(const nlohmann::json& json);

private:
    std::string achievementId_;
    double percentage_ = 0.0;
    bool isCompleted_ = false;
};

} // namespace drovenne
