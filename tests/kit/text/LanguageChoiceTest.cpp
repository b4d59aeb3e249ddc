/*
 * Covers how Lingly picks a language: from a locale name, from the environment, from the stored
 * choice and on a change while running. The first tests call pure lookups with tables of cases.
 * The others share an in-memory store and follow the path from Init or LanguageChange to the
 * stored number, the loaded table and the change event. FewTables adds an asset folder with
 * missing and broken tables to check the fallbacks. Lingly's state is static, so each of these
 * tests starts with its own Init.
 */
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/DeviceStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using pebblekit::LanguageType;
using pebblekit::Lingly;

namespace {

TEST(LanguageChoice, LocalesGiveTheirLanguage)
{
    // The region matters for Portuguese, where a bare pt counts as pt_PT; elsewhere the part
    // before the underscore decides. Encoding and modifier suffixes are ignored, and anything
    // unmatched gives English.
    const std::map<std::string, LanguageType> cases = {
        {"pt_BR.UTF-8", LanguageType::pt_BR}, {"pt_PT.UTF-8", LanguageType::pt_PT}, {"pt", LanguageType::pt_PT},
        {"de_AT@euro", LanguageType::de}, {"ja_JP.UTF-8", LanguageType::ja}, {"zh_CN.GB18030", LanguageType::zh},
        {"ar_EG", LanguageType::ar}, {"vi_VN", LanguageType::vi}, {"en_GB.UTF-8", LanguageType::en},
        {"C", LanguageType::en}, {"C.UTF-8", LanguageType::en}, {"POSIX", LanguageType::en}, {"", LanguageType::en},
        {"sv_SE.UTF-8", LanguageType::en}, // not shipped
        {"fil_PH", LanguageType::en}, // Filipino, not Finnish
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Lingly::GetLanguageId(locale), language) << locale;
    }
}

TEST(LanguageChoice, DesktopLocaleFollowsTheCLibrarysOrder)
{
    using Environment = std::map<std::string, std::string>;
    // Keyed by the expected result, so each expectation can appear once. An empty LC_ALL counts as
    // unset, and LC_CTYPE is passed over in favour of LANG.
    const std::map<std::string, Environment> cases = {
        {"fr_FR", {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}},
        {"de_DE", {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ja_JP"}}},
        {"ja_JP", {{"LC_CTYPE", "ko_KR"}, {"LANG", "ja_JP"}}},
        {"", {}},
    };
    for (const auto& [expected, environment] : cases) {
        // Behaves like getenv, giving null for an unset name. The pointer refers into the map,
        // which outlives the call.
        const auto lookup = [&environment](const char* name) {
            const auto it = environment.find(name);
            return it == environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Lingly::DesktopLocale(lookup), expected);
    }
}

class StoredLanguage : public ::testing::Test {
protected:
    // The static state outlives the fixture, so it is set up again here, while store_ still
    // exists, and the next test does not begin with this one's language.
    void TearDown() override { Lingly::Init(); }

    platform::DeviceStore store_{platform::DeviceStore::InMemory};
};

TEST_F(StoredLanguage, TheFirstStartStoresTheDesktopsLanguageAndLaterStartsKeepIt)
{
    Lingly::Init(store_, "pt_BR.UTF-8");
    EXPECT_EQ(store_.GetInt(Lingly::LINGLY_LANG_KEY, -1), 14);
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "pt_BR");

    // The store already holds a choice, so the new locale is not consulted. The default of -1 in
    // the checks stands apart from a stored value.
    Lingly::Init(store_, "ja_JP.UTF-8");
    EXPECT_EQ(store_.GetInt(Lingly::LINGLY_LANG_KEY, -1), 14);
    EXPECT_EQ(Lingly::CurrentLanguage(), LanguageType::pt_BR);
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "pt_BR");
}

TEST_F(StoredLanguage, ChangingStoresLoadsAndTellsTheTexts)
{
    Lingly::Init(store_, "C");
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
    std::string seen;
    // The callback reads a text at the moment of the event, so seen proves that the new table was
    // in place before listeners were told.
    const auto subscription =
        Lingly::LinglyLanguageChangeEvent.Subscribe([&seen] { seen = Lingly::GetLocal(pebblekit::LinglyKeys::PLAY); });

    Lingly::LanguageChange(LanguageType::ja);
    EXPECT_EQ(store_.GetInt(Lingly::LINGLY_LANG_KEY, -1), 11);
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "ja");
    EXPECT_EQ(seen, Lingly::GetLocal(pebblekit::LinglyKeys::PLAY));
    EXPECT_NE(seen, "Play");
    // The callback refers to the local seen while the event is static, so it must be removed
    // before this function returns.
    Lingly::LinglyLanguageChangeEvent.Unsubscribe(subscription);
}

TEST_F(StoredLanguage, AStoredValueOutsideTheListGivesEnglish)
{
    // A bad stored value leads to English, not to the fr_FR passed to Init.
    store_.SetInt(Lingly::LINGLY_LANG_KEY, 20);
    platform::LogCapture log;
    Lingly::Init(store_, "fr_FR");
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly stored language not valid - 20"));
}

// A game folder whose tables are English, a broken French one and no others.
class FewTables : public StoredLanguage {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_ / "lang");
        std::filesystem::copy_file(english_, dir_ / "lang" / "en.json");
        // Cut off after the colon, so the file exists but does not parse, unlike the Japanese
        // table, which is absent.
        std::ofstream(dir_ / "lang" / "fr.json") << R"({"key": "fr", "PLAY": )";
    }

    testsupport::TempDir dir_;
    // Must stay above assets_: the path to the real English table is worked out before the
    // variable is pointed at the temporary folder.
    std::filesystem::path english_ = platform::AssetDir() / "lang" / "en.json";
    testsupport::ScopedEnv assets_{"DROVENNE_ASSET_DIR", dir_.Path().string()};
};

TEST_F(FewTables, AMissingTableKeepsTheTextsShownAndABrokenOneFallsBackToEnglish)
{
    Lingly::Init(store_, "en_US");
    platform::LogCapture log;
    Lingly::LanguageChange(LanguageType::ja);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly Json not present"));
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
    // The choice is stored even though its table could not be loaded and English stays on show.
    EXPECT_EQ(store_.GetInt(Lingly::LINGLY_LANG_KEY, -1), 11);

    log.Clear();
    Lingly::LanguageChange(LanguageType::fr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly Json not valid"));
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
    EXPECT_EQ(Lingly::GetLocal(pebblekit::LinglyKeys::PLAY), "Play");
}

} // namespace
