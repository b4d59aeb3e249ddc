/*
 * Copies each line to the attached sinks first, then prints it to stderr if its level reaches the
 * threshold. The sink list and the threshold are process-wide and have no lock, so callers must
 * keep logging and captures from overlapping across threads. A LogCapture registers its own list
 * of lines for its lifetime and, when silencing, replaces the threshold until it is destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

LogLevel g_threshold = LogLevel::Info;
std::vector<std::vector<LogLine>*> g_lineSinks;

} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view message)
{
    for (auto* sink : g_lineSinks) {
        sink->push_back(LogLine{level, std::string(message)});
    }
    if (level >= g_threshold) {
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
}

void SetPrintThreshold(LogLevel level) { g_threshold = level; }
LogLevel PrintThreshold() { return g_threshold; }

} // namespace Log

LogCapture::LogCapture(bool silence) : silence_(silence), savedThreshold_(Log::PrintThreshold())
{
    g_lineSinks.push_back(&lines_);
    if (silence_) {
        // One above Error, so even an error fails the test in Write: 3 >= 4.
        Log::SetPrintThreshold(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
    }
}

LogCapture::~LogCapture()
{
    g_lineSinks.erase(std::remove(g_lineSinks.begin(), g_lineSinks.end(), &lines_), g_lineSinks.end());
    if (silence_) {
        // Puts back the value read at construction, so overlapping silencing captures must end in
        // reverse order.
        Log::SetPrintThreshold(savedThreshold_);
    }
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.level == level && line.message.find(text) != std::string::npos; });
}

// An empty text matches every line.
std::size_t LogCapture::Count(std::string_view text) const
{
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.message.find(text) != std::string::npos; }));
}

} // namespace platform
