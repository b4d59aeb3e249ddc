/*
 * Gives the text keys their names at run time. The name array is generated from the same macro
 * list as the enum, so index and enum value agree without a check, and the functions convert by
 * indexing or searching it.
 */
#include "kit/text/LinglyKeys.h"

#include <array>
#include <cstddef>

namespace pebblekit {
namespace {

// The # operator turns each entry into its own spelling, so X(PLAY) adds "PLAY", at index 0. The
// macro is undefined right after use to keep it out of the rest of the file.
constexpr auto kNames = std::to_array<std::string_view>({
#define PEBBLEKIT_LINGLY_KEY_NAME(name) #name,
    PEBBLEKIT_LINGLY_KEYS(PEBBLEKIT_LINGLY_KEY_NAME)
#undef PEBBLEKIT_LINGLY_KEY_NAME
});

} // namespace

// One more than the largest valid key value, for loops that cast 0 up to the count minus one to
// LinglyKeys.
int LinglyKeyCount() { return static_cast<int>(kNames.size()); }

std::string_view LinglyKeyName(LinglyKeys key)
{
    // The cast to unsigned makes a negative value fail the same upper-bound check as one that is
    // too large.
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<LinglyKeys> ParseLinglyKey(std::string_view name)
{
    // A linear search, comparing the whole name. "GB_DESC_8_0" is found, but "GB_DESC_8_1" gives
    // none because that entry is not in the list.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<LinglyKeys>(i);
        }
    }
    return std::nullopt;
}

} // namespace pebblekit
