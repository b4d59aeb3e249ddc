/*
 * Keeps the text table of the chosen language in memory and answers text lookups from it. Init
 * picks the language, from the device store or from the locale on a first start, and SetLanguage
 * loads its JSON table, falling back to English where needed. LanguageChange follows the same path
 * later, storing the choice first and raising the event last. The lookups read the one shared
 * state, so before a table is loaded they give empty strings. Text direction follows the table
 * that is loaded, which can differ from the language that was chosen.
 */
#include "kit/text/Lingly.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreError.h"
#include "platform/text/unicode/RightToLeft.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

namespace pebblekit {
namespace {

// The chosen language and the loaded table are separate on purpose of lookup: language records the
// choice, while currentNode may hold English or an earlier table when the chosen one could not be
// loaded. currentNode starts as an empty object so that a search in it is valid before any load.
// The store is borrowed, not owned; null means that choices are not saved.
struct LinglyState {
    nlohmann::json currentNode = nlohmann::json::object();
    bool isInit = false;
    LanguageType language = LanguageType::en;
    platform::DeviceStore* store = nullptr;
};

LinglyState& State()
{
    // Built on the first call, so code that runs during static initialisation can use it whatever
    // the order of the source files.
    static LinglyState state;
    return state;
}

// Empty when the table is usable, else what is wrong with it.
std::string TableProblem(const nlohmann::json& table)
{
    if (!table.is_object()) {
        return "expected an object";
    }
    // Every member has to be a string, so one number or nested object rejects the whole table.
    // Names that are not text keys are accepted, and so are tables that lack some texts; a missing
    // text shows up later as "" from Member.
    for (const auto& [name, text] : table.items()) {
        if (!text.is_string()) {
            return platform::OneLineText("/" + platform::JsonPointerToken(name), 160) + ": expected a string";
        }
    }
    // The loop above has already proved that the members are strings, so presence is enough here.
    // IsTableLoaded and IsRightToLeft both depend on this member.
    if (!table.contains("key")) {
        return "/key: missing the language code";
    }
    return {};
}

// Returns a copy, so a text a caller holds stays valid after LoadTable replaces the table. A
// missing member gives "" without a log entry.
std::string Member(std::string_view name)
{
    const auto& node = State().currentNode;
    const auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The initial empty object has no "key" and LoadTable refuses a table without one, so this member
// marks that a table has been loaded.
bool IsTableLoaded() { return State().currentNode.contains("key"); }

// Loads the language's table. A missing table keeps the one shown; a broken
// one, or none shown yet, falls back to English.
void SetLanguage(LanguageType language)
{
    // Recorded before the load and not undone if it fails, which is why CurrentLanguage can differ
    // from GetCurrentlySelectedLanguage.
    State().language = language;
    const std::filesystem::path file = platform::AssetDir() / "lang" / (std::string(LanguageName(language)) + ".json");
    std::error_code ec;
    // Presence is checked apart from LoadTable because that returns false for a missing and for a
    // broken file alike, and the two are handled differently below.
    const bool isPresent = std::filesystem::is_regular_file(file, ec);
    // Stops when the table loaded, when English itself was asked for and a second try would be the
    // same load, or when the file is missing while another table is shown. For example, with
    // Arabic shown, choosing French leaves Arabic in place if fr.json is missing, but goes on to
    // English if fr.json is present and broken.
    if (Lingly::LoadTable(file) || language == LanguageType::en || (!isPresent && IsTableLoaded())) {
        return;
    }
    // The result is ignored: if English fails too, whatever table was there stays. The recorded
    // and stored choice remains the player's language, not English.
    Lingly::LoadLanguage("en");
}

// Does nothing after the Init without a store. A StoreError ends here, so callers can go on to
// change the language on screen whether or not the choice was saved.
void StoreLanguage(LanguageType language)
{
    platform::DeviceStore* store = State().store;
    if (store == nullptr) {
        return;
    }
    try {
        store->SetInt(Lingly::LINGLY_LANG_KEY, static_cast<int>(language));
        // SetInt and Save share one try block, so a failure of either is logged the same way.
        store->Save();
    } catch (const platform::StoreError& error) {
        // The language still changes for this run.
        platform::Log::Error(std::string("Lingly could not store the language: ") + error.what());
    }
}

} // namespace

std::string Lingly::DesktopLocale(const EnvironmentLookup& lookup)
{
    // An empty variable counts as unset: with LC_ALL="" and LANG="pt_BR.UTF-8" the result is
    // "pt_BR.UTF-8". The lookup is passed in, so the order can be tried without touching the real
    // environment.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

std::string Lingly::DesktopLocale()
{
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once at start-up, before anything sets the environment.
    return DesktopLocale([](const char* name) { return std::getenv(name); });
}

// Cuts the locale down step by step. "pt_BR.UTF-8" becomes code "pt_BR", then language "pt" and
// country "BR", giving pt_BR; "de_AT@euro" becomes "de_AT", then "de". Without a dot, at sign or
// underscore the search gives npos and substr keeps the whole text.
LanguageType Lingly::GetLanguageId(std::string_view locale)
{
    // language[_COUNTRY][.codeset][@modifier]
    const std::string_view code = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = code.substr(0, code.find('_'));
    // The size check is needed because substr throws when it starts past the end: for "de" it
    // would start at 3 in a text of length 2.
    const std::string_view country = language.size() < code.size() ? code.substr(language.size() + 1) : "";
    // Sends "C", "POSIX", the empty locale and three-letter codes to English.
    if (language.size() != 2) {
        return LanguageType::en;
    }
    // Portuguese needs its own branch because the tables are named "pt_PT" and "pt_BR";
    // ParseLanguage would not find a bare "pt" and the result would be English. Any country other
    // than BR, or none, gives pt_PT.
    if (language == "pt") {
        return country == "BR" ? LanguageType::pt_BR : LanguageType::pt_PT;
    }
    const auto parsed = ParseLanguage(language);
    return parsed ? *parsed : LanguageType::en;
}

// The locale matters just when nothing is stored yet; after that the stored choice wins, even if
// the desktop's locale changes.
void Lingly::Init(platform::DeviceStore& store, std::string_view locale)
{
    // Must come before the first-start branch, since StoreLanguage writes through this pointer and
    // does nothing while it is null.
    State().store = &store;
    std::optional<LanguageType> language;
    try {
        if (!store.HasKey(LINGLY_LANG_KEY)) {
            StoreLanguage(GetLanguageId(locale));
        }
        // The value is read back from the store, so a first start and a later one go through the
        // same range check. A number outside the list, such as 20, leaves language empty; it is
        // logged and not overwritten here.
        language = LanguageFromInt(store.GetInt(LINGLY_LANG_KEY, 0));
        if (!language) {
            platform::Log::Error("Lingly stored language not valid - " + std::to_string(store.GetInt(LINGLY_LANG_KEY)));
        }
    } catch (const platform::StoreError& error) {
        platform::Log::Error(std::string("Lingly could not read the stored language: ") + error.what());
    }
    // Runs outside the try block, so a table is loaded even when the store failed; an unreadable
    // or invalid choice means English.
    SetLanguage(language.value_or(LanguageType::en));
    State().isInit = true;
}

void Lingly::Init()
{
    // Drops a store given to an earlier Init, so a later LanguageChange does not write to it.
    State().store = nullptr;
    SetLanguage(LanguageType::en);
    State().isInit = true;
}

bool Lingly::IsInit() { return State().isInit; }

// The event comes last so that listeners who fetch their texts again read the new table. It is
// raised even if the table could not be loaded or the choice could not be saved, so a listener
// should not take it as proof that the texts changed.
void Lingly::LanguageChange(LanguageType language)
{
    StoreLanguage(language);
    SetLanguage(language);
    LinglyLanguageChangeEvent.Raise();
}

LanguageType Lingly::CurrentLanguage() { return State().language; }

// Loads a table without touching the recorded or stored language, which lets SetLanguage show
// English while keeping the player's choice.
bool Lingly::LoadLanguage(std::string_view code)
{
    return LoadTable(platform::AssetDir() / "lang" / (std::string(code) + ".json"));
}

// The new table is built and checked in a local variable and moves into the shared state as the
// last step, so each failing path leaves the old texts usable.
bool Lingly::LoadTable(const std::filesystem::path& file)
{
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Both tests are needed: opening a directory can succeed on some platforms, and a regular file
    // can still refuse to open.
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        platform::Log::Error("Lingly Json not present");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json table;
    try {
        table = platform::ParseJsonText(text.str());
    } catch (const platform::JsonTextError& error) {
        platform::Log::Error("Lingly Json not valid - " + file.string() + ": " + error.what());
        return false;
    }
    // Valid JSON is not enough; a list, a member that is not a string or a missing "key" is turned
    // away here.
    if (const std::string problem = TableProblem(table); !problem.empty()) {
        platform::Log::Error("Lingly Json not valid - " + file.string() + ": " + problem);
        return false;
    }
    State().currentNode = std::move(table);
    return true;
}

// Skips the name check of the overload below, since the name comes from the enum itself.
std::string Lingly::GetLocal(LinglyKeys key) { return ForDisplay(Member(LinglyKeyName(key))); }

// The result is already shaped. To join several texts, take them from GetLocalUnFixed and call
// ForDisplay once on the whole, or the Arabic parts would be shaped twice.
std::string Lingly::GetLocal(std::string_view keyName) { return ForDisplay(GetLocalUnFixed(keyName)); }

std::string Lingly::ForDisplay(std::string_view text)
{
    return IsRightToLeft() ? platform::ShapeRightToLeft(text) : std::string(text);
}

// Asks the loaded table, not CurrentLanguage: if Arabic was chosen but English had to be loaded,
// the English text must not be shaped.
bool Lingly::IsRightToLeft() { return GetCurrentlySelectedLanguage() == "ar"; }

// Tells two cases apart: a name outside LinglyKeys is logged as a mistake in the caller, while a
// known key that the table lacks gives "" with no log entry. The table's own "key" member is not a
// text key and cannot be fetched this way.
std::string Lingly::GetLocalUnFixed(std::string_view keyName)
{
    if (!ParseLinglyKey(keyName)) {
        platform::Log::Error("Lingly key not present - " + std::string(keyName));
        return {};
    }
    return Member(keyName);
}

std::string Lingly::GetCurrentlySelectedLanguage() { return Member("key"); }

} // namespace pebblekit
