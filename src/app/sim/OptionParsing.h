#pragma once

#include "app/sim/SimCommands.h"
#include "data/Enums.h"

#include <charconv>
#include <string>

namespace drovenne::sim {

// The whole text as a number of type T, or a usage error naming the option.
template <typename T> T ParseNumber(const std::string& option, const std::string& text)
{
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw UsageError(option + " needs a number, not '" + text + "'");
    }
    return value;
}

// A level by name (Paris) or id (0 to 10).
LevelId ParseLevel(const std::string& text);

} // namespace drovenne::sim
