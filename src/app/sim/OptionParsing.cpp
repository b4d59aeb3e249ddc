/*
 * Reads a level given as text, trying the name before the number. The number must fill the whole
 * text: "3" passes, while "3x" and "-1" end in the usage error.
 */
#include "app/sim/OptionParsing.h"

namespace drovenne::sim {

LevelId ParseLevel(const std::string& text)
{
    if (auto byName = ParseEnum<LevelId>(text)) {
        return *byName;
    }
    int id = -1;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (ec == std::errc() && ptr == end && id >= 0 && id < EnumCount<LevelId>()) {
        return static_cast<LevelId>(id);
    }
    throw UsageError("unknown level '" + text + "' (a level name such as Paris, or an id from 0 to 10)");
}

} // namespace drovenne::sim
