#pragma once

#include "kit/analytics/Numbers.h"

#include <filesystem>
#include <functional>

namespace pebblekit {

// The desktop's analytics: each event one JSON line appended to a file in
// the data folder, written only while the player consents, so they can read
// exactly what is recorded. Nothing is sent anywhere.
class FileNumbers : public NumbersBase {
public:
    FileNumbers(std::filesystem::path file, std::function<bool()> hasConsent);
    void SendEvent(const std::string& key, const std::map<std::string, std::string>& data) override;

    // One event as its line: {"event", "recordedAt", "data"}, values that
    // read as numbers written as numbers.
    static std::string Line(const std::string& key, const std::map<std::string, std::string>& data);

private:
    std::filesystem::path file_;
    std::function<bool()> hasConsent_;
};

} // namespace pebblekit
