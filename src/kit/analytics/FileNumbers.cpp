/*
 * Appends analytics events to a local file, one JSON object a line. SendEvent asks for consent,
 * builds the line with Line and writes it; a failure ends in a logged warning and the event is
 * dropped, never retried.
 */
#include "kit/analytics/FileNumbers.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

namespace pebblekit {
namespace {

std::string NowUtc()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return stamp;
}

nlohmann::ordered_json Value(const std::string& text)
{
    try {
        std::size_t used = 0;
        const double number = std::stod(text, &used);
        // The whole text must be a number: "12" becomes one, "12abc" stays text. JSON has no
        // infinity or NaN, so those stay text too.
        if (used == text.size() && std::isfinite(number)) {
            return number;
        }
    } catch (const std::exception&) {
        // stod throws when the text doesn't start with a number or the number is out of a double's
        // range.
        return text;
    }
    return text;
}

} // namespace

FileNumbers::FileNumbers(std::filesystem::path file, std::function<bool()> hasConsent)
    : file_(std::move(file)), hasConsent_(std::move(hasConsent))
{
}

std::string FileNumbers::Line(const std::string& key, const std::map<std::string, std::string>& data)
{
    // The ordered type keeps the keys as listed here; the plain one would sort them.
    nlohmann::ordered_json line{{"event", key}, {"recordedAt", NowUtc()}, {"data", nlohmann::ordered_json::object()}};
    for (const auto& [name, value] : data) {
        line["data"][name] = Value(value);
    }
    return line.dump() + "\n";
}

void FileNumbers::SendEvent(const std::string& key, const std::map<std::string, std::string>& data)
{
    // Asked anew for each event, so a change of consent takes effect with the next one.
    if (!hasConsent_()) {
        return;
    }
    const std::string line = Line(key, data);
    // One append a line, so lines of two runs never interleave.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A partial write counts as a failure.
    const bool isWritten = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Saved before close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!isWritten) {
        platform::Log::Warning("Analytics: can't append to " + file_.string() + " (" + std::strerror(error) + ")");
    }
}

} // namespace pebblekit
