#pragma once

#include <map>
#include <string>

namespace pebblekit {

// One analytics event fanned out to every service the game reports to.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendEvent(const std::string& key, const std::map<std::string, std::string>& data) = 0;
};

} // namespace pebblekit
