#pragma once

#include "kit/text/LanguageType.h"
#include "kit/text/LinglyKeys.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class DeviceStore;
} // namespace platform

namespace pebblekit {

// Every visible text, looked up by key in the chosen language's table. Tables
// are assets/lang/<code>.json: the member "key" holds the language code, and
// one string member per key name. The choice is the player's, kept in the
// device store under LINGLY_LANG_KEY; it is detected from the desktop's
// locale on the first start.
class Lingly {
public:
    Lingly() = delete;

    static constexpr std::string_view LINGLY_LANG_KEY = "LINGLY_LANG";

    static inline platform::Event<> LinglyLanguageChangeEvent;

    using EnvironmentLookup = std::function<const char*(const char*)>;

    // The locale the desktop asks messages in, by the C library's order: the
    // first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "" when
    // none is.
    static std::string DesktopLocale(const EnvironmentLookup& lookup);
    static std::string DesktopLocale();
    // The language of a locale such as "pt_BR.UTF-8" or "de_AT@euro": its
    // first two letters; Portuguese is Brazilian when the country is BR.
    // "C", "POSIX", "" and languages the game lacks give en.
    static LanguageType GetLanguageId(std::string_view locale);

    // The stored language, or on the first start the locale's, stored then;
    // the store must outlive every later change of language.
    static void Init(platform::DeviceStore& store, std::string_view locale);
    // English, with nothing stored: headless tools and tests.
    static void Init();
    static bool IsInit();

    // Stores the choice, loads its table and raises the change event.
    static void LanguageChange(LanguageType language);
    // The language chosen last, whether its table loaded or not.
    static LanguageType CurrentLanguage();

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
    // Text put together from unshaped table texts, numbers and sprites, made
    // ready to draw: in Arabic shaped and in display order, so numbers and
    // sprites stand where a right-to-left reader looks for them.
    static std::string ForDisplay(std::string_view text);
    // The table's "key" member: the language code, "" before any table loaded.
    static std::string GetCurrentlySelectedLanguage();
    // Whether the table's language reads from the right (Arabic).
    static bool IsRightToLeft();
};

} // namespace pebblekit
