/*
 * Converts languages between their enum value, their table name and their stored integer. One name
 * array, indexed by the enum's integer, serves both directions: LanguageName indexes it and
 * ParseLanguage searches it.
 */
#include "kit/text/LanguageType.h"

#include <array>
#include <cstddef>

namespace pebblekit {
namespace {

// The position is the enum value, so the order must follow LanguageType: "pt_BR" stands at index
// 14 because LanguageType::pt_BR is 14.
constexpr auto kNames = std::to_array<std::string_view>({"en", "ar", "zh", "da", "nl", "fi", "fr", "de", "hi", "id",
    "it", "ja", "ko", "pt_PT", "pt_BR", "ru", "es", "tr", "th", "vi"});
// Catches a language added in one place but not the other. It compares the counts, not the order.
static_assert(kNames.size() == LanguageTypeCount);

} // namespace

std::string_view LanguageName(LanguageType language)
{
    // A negative value becomes a very large unsigned one, so the single comparison below rejects
    // both ends of the range.
    const auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

std::optional<LanguageType> ParseLanguage(std::string_view name)
{
    // The match is exact and case-sensitive: "pt_BR" is found, while "pt" and "PT_BR" are not.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<LanguageType>(i);
        }
    }
    return std::nullopt;
}

std::optional<LanguageType> LanguageFromInt(int value)
{
    // With 20 languages, 0 to 19 are accepted, while -1 and 20 give none. Checking before the cast
    // keeps a damaged stored number from becoming a language without a name.
    if (value < 0 || value >= LanguageTypeCount) {
        return std::nullopt;
    }
    return static_cast<LanguageType>(value);
}

} // namespace pebblekit
