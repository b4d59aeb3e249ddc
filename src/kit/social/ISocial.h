#pragma once

#include <string>

namespace pebblekit {

// The games service: leaderboards (achievements come with their own checker).
class ISocial {
public:
    virtual ~ISocial() = default;
    virtual void ReportScore(const std::string& leaderboardId, int score) = 0;
};

} // namespace pebblekit
