/*
 * Checks the text keys, the loading of a table and the shipped English file. The key tests convert
 * between enum values and names in both directions. LinglyTable writes small JSON files to a
 * temporary folder and loads them into Lingly's static state, then looks texts up or tries a bad
 * file over a good one. The last test reads the real English table and holds it against the full
 * list of keys.
 */
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

using pebblekit::Lingly;
using pebblekit::LinglyKeys;

namespace {

TEST(LinglyKeys, NamesAndKeysConvertBothWays)
{
    std::set<std::string> names;
    // Relies on the key values running from 0 without gaps. Collecting the names in a set exposes
    // duplicates, which would make it smaller than the count.
    for (int i = 0; i < pebblekit::LinglyKeyCount(); ++i) {
        const auto key = static_cast<LinglyKeys>(i);
        const std::string name(pebblekit::LinglyKeyName(key));
        EXPECT_EQ(pebblekit::ParseLinglyKey(name), key) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(pebblekit::LinglyKeyCount()));
    EXPECT_EQ(pebblekit::LinglyKeyName(LinglyKeys::PLAY), "PLAY");
    EXPECT_EQ(static_cast<int>(LinglyKeys::PLAY), 0);
    // A value one past the last key gives an empty name, and the lookup by name is case-sensitive.
    EXPECT_EQ(pebblekit::LinglyKeyName(static_cast<LinglyKeys>(pebblekit::LinglyKeyCount())), "");
    EXPECT_FALSE(pebblekit::ParseLinglyKey("play"));
}

TEST(LinglyKeys, GuidebookRangesHaveNoSecondParagraphForPagesEightAndNine)
{
    for (int page = 0; page <= 9; ++page) {
        EXPECT_TRUE(pebblekit::ParseLinglyKey("GB_TITLE_" + std::to_string(page))) << page;
        EXPECT_TRUE(pebblekit::ParseLinglyKey("GB_DESC_" + std::to_string(page) + "_0")) << page;
        EXPECT_EQ(pebblekit::ParseLinglyKey("GB_DESC_" + std::to_string(page) + "_1").has_value(), page <= 7) << page;
    }
    EXPECT_FALSE(pebblekit::ParseLinglyKey("GB_TITLE_10"));
    // Keys added later follow the first list, so the values of the first stay.
    EXPECT_EQ(pebblekit::LinglyKeyName(static_cast<LinglyKeys>(static_cast<int>(LinglyKeys::PINE_TREE_CG) + 1)),
        "SERVICE_SIGNED_OUT");
}

class LinglyTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = dir_ / "table.json";
        // Asserted because the tests below rely on this table being the one in force.
        ASSERT_TRUE(Load(R"({"key": "en", "PLAY": "Play", "DAY": "Day {n}"})"));
    }
    bool Load(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadTable reads it. Opening it also empties the file, so each call replaces the previous
        // table.
        std::ofstream(file_) << text;
        return Lingly::LoadTable(file_);
    }

    testsupport::TempDir dir_;
    std::filesystem::path file_;
};

TEST_F(LinglyTable, LooksTextsUpByKeyAndName)
{
    EXPECT_EQ(Lingly::GetLocal(LinglyKeys::PLAY), "Play");
    EXPECT_EQ(Lingly::GetLocal("DAY"), "Day {n}");
    EXPECT_EQ(Lingly::GetLocalUnFixed("DAY"), "Day {n}");
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");

    platform::LogCapture log;
    // A valid key without a text gives an empty string and logs nothing, whereas a name that is no
    // key at all, such as GB_TITLE_12, also logs an error.
    EXPECT_EQ(Lingly::GetLocal(LinglyKeys::HUB), ""); // a key the table lacks
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Lingly::GetLocal("GB_TITLE_12"), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].message, "Lingly key not present - GB_TITLE_12");
}

TEST_F(LinglyTable, AMissingOrBrokenTableKeepsThePreviousOne)
{
    platform::LogCapture log;
    EXPECT_FALSE(Lingly::LoadTable(file_.parent_path() / "drovenne-lingly-missing.json"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly Json not present"));
    // Four ways to be invalid: JSON cut short, a text that is a number, no language key, and an
    // array in place of an object.
    for (const char* broken :
        {R"({"key": "fr", "PLAY": )", R"({"key": "fr", "PLAY": 3})", R"({"PLAY": "Jouer"})", R"(["key"])"}) {
        // Cleared each round so that an error from an earlier table cannot satisfy the check.
        log.Clear();
        EXPECT_FALSE(Load(broken)) << broken;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly Json not valid - " + file_.string())) << broken;
    }
    // Two of the bad tables named French, yet neither the language nor the text has changed, so a
    // failed load replaces nothing.
    EXPECT_EQ(Lingly::GetLocal(LinglyKeys::PLAY), "Play");
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
}

TEST(ShippedText, EnglishTableHoldsEveryKey)
{
    const auto file = platform::AssetDir() / "lang" / "en.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const auto table = nlohmann::json::parse(in);
    EXPECT_EQ(table.value("key", ""), "en");
    for (int i = 0; i < pebblekit::LinglyKeyCount(); ++i) {
        const std::string name(pebblekit::LinglyKeyName(static_cast<LinglyKeys>(i)));
        // Being present is not enough: the value must also be a string and not empty, or the game
        // would show a blank.
        EXPECT_TRUE(table.contains(name) && table[name].is_string() && !table[name].get<std::string>().empty()) << name;
    }
    Lingly::Init();
    EXPECT_TRUE(Lingly::IsInit());
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), "en");
}

} // namespace
