#pragma once

#include <string>

namespace pebblekit {

// The games service as a game reports to it, by the game's own keys.
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual void ReportScore(const std::string& leaderboardId, int score) = 0;
    // Progress in percent, 0 to 100.
    virtual void ReportProgress(double progress, const std::string& achievementId) = 0;
};

} // namespace pebblekit
