#pragma once

#include <optional>
#include <string_view>

namespace pebblekit {

// The languages the game ships, stored as their integer; each constant is
// the name of its text table, so it keeps the table's spelling.
// NOLINTBEGIN(readability-identifier-naming)
enum class LanguageType {
    en = 0,
    ar = 1,
    zh = 2,
    da = 3,
    nl = 4,
    fi = 5,
    fr = 6,
    de = 7,
    hi = 8,
    id = 9,
    it = 10,
    ja = 11,
    ko = 12,
    pt_PT = 13,
    pt_BR = 14,
    ru = 15,
    es = 16,
    tr = 17,
    th = 18,
    vi = 19,
};
// NOLINTEND(readability-identifier-naming)

inline constexpr int LanguageTypeCount = 20;

// The table's name, such as "pt_BR"; "" for a value outside the list.
std::string_view LanguageName(LanguageType language);
std::optional<LanguageType> ParseLanguage(std::string_view name);
// The stored integer as a language; none outside the list.
std::optional<LanguageType> LanguageFromInt(int value);

} // namespace pebblekit
