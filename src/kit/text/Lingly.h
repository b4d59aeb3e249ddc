#pragma once

#include "kit/text/LinglyKeys.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pebblekit {

// Every visible text, looked up by key in the chosen language's table. Tables
// are assets/lang/<code>.json: the member "key" holds the language code, and
// one string member per key name.
class Lingly {
public:
    Lingly() = delete;

    static constexpr std::string_view LINGLY_LANG_KEY = "LINGLY_LANG";

    static inline platform::Event<> LinglyLanguageChangeEvent;

    // Loads the English table from the asset folder.
    static void Init();
    static bool IsInit();

    // Loads assets/lang/<code>.json from the asset folder.
    static bool LoadLanguage(std::string_view code);
    // Replaces the current table with the file's. A missing or unreadable file
    // is logged and the previous table stays in place; returns false then.
    static bool LoadTable(const std::filesystem::path& file);

    // The key's text; "" when the table has no such member.
    static std::string GetLocal(LinglyKeys key);
    // As above by key name; an unknown name is logged and gives "".
    static std::string GetLocal(std::string_view keyName);
    // The text before any right-to-left shaping.
    static std::string GetLocalUnFixed(std::string_view keyName);
    // The table's "key" member: the language code, "" before any table loaded.
    static std::string GetCurrentlySelectedLanguage();
};

} // namespace pebblekit
