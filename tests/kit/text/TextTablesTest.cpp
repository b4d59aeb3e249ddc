/*
 * Checks the game's translated texts in two ways: each language's JSON table is read straight from
 * the asset directory and compared with the English one, and the same table is then loaded through
 * Lingly to see what the game would show. ReadTable supplies the raw tables, KeyNames the keys the
 * code knows, and Markers the parts of a text that a translator must carry over. The parameterised
 * tests run once for each code in Languages, and Lingly's selected language is shared between
 * them.
 */
#include "kit/text/Lingly.h"
#include "platform/core/Paths.h"
#include "platform/text/unicode/RightToLeft.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

using pebblekit::Lingly;
using pebblekit::LinglyKeys;

namespace {

// Every language the game ships besides English, by the code its table is named after.
const std::vector<std::string> Languages = {"ar", "zh", "da", "nl", "fi", "fr", "de", "hi", "id", "it", "ja", "ko",
    "pt_PT", "pt_BR", "ru", "es", "tr", "th", "vi"};

// Does not throw on bad input: a file that cannot be opened gives a null value and malformed JSON
// gives a discarded one. Neither is an object, so one is_object() check catches both.
nlohmann::json ReadTable(const std::string& code)
{
    std::ifstream in(platform::AssetDir() / "lang" / (code + ".json"));
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The placeholders and inline sprite tags of a text, with how often each occurs.
std::map<std::string, int> Markers(const std::string& text)
{
    // Only a single lowercase letter in braces counts, so {n} matches while {N} and { n} do not. A
    // sprite tag runs to the next closing bracket.
    static const std::regex marker(R"(\{[a-z]\}|<sprite[^>]*>)");
    std::map<std::string, int> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it) {
        ++found[it->str()];
    }
    return found;
}

std::set<std::string> KeyNames()
{
    // "key" holds the table's own language code and is no LinglyKeys value, so it is added by
    // hand; otherwise it would be reported as an unknown member.
    std::set<std::string> names = {"key"};
    for (int i = 0; i < pebblekit::LinglyKeyCount(); ++i) {
        names.emplace(pebblekit::LinglyKeyName(static_cast<LinglyKeys>(i)));
    }
    return names;
}

TEST(ShippedText, MarkersAreFoundInText)
{
    EXPECT_EQ(Markers("Build {n} hubs"), (std::map<std::string, int>{{"{n}", 1}}));
    EXPECT_EQ(Markers("{w}, {h} <sprite=0> {d} {w}"),
        (std::map<std::string, int>{{"{w}", 2}, {"{h}", 1}, {"{d}", 1}, {"<sprite=0>", 1}}));
    EXPECT_TRUE(Markers("{N} { n} sprite=0").empty());
}

class EveryTranslation : public ::testing::TestWithParam<std::string> { };

TEST_P(EveryTranslation, HoldsEveryKeyOnceWithTheEnglishMarkers)
{
    const auto english = ReadTable("en");
    const auto table = ReadTable(GetParam());
    ASSERT_TRUE(table.is_object()) << GetParam() << ".json is missing or not valid JSON";
    EXPECT_EQ(table.value("key", ""), GetParam());

    std::set<std::string> members;
    for (const auto& [name, text] : table.items()) {
        members.insert(name);
    }
    const auto names = KeyNames();
    for (const auto& name : names) {
        EXPECT_TRUE(members.count(name)) << "missing " << name;
    }
    for (const auto& name : members) {
        EXPECT_TRUE(names.count(name)) << "not a key: " << name;
    }

    for (const auto& name : names) {
        // Missing names were already reported above, and looking one up in a const table is not
        // allowed, so they are passed over here.
        if (name == "key" || !table.contains(name)) {
            continue;
        }
        ASSERT_TRUE(table[name].is_string()) << name;
        const auto text = table[name].get<std::string>();
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << name;
        // Counts are compared, not positions, so a translation may reorder its markers but not
        // drop or repeat one.
        EXPECT_EQ(Markers(text), Markers(english[name].get<std::string>())) << name << ": " << text;
    }
}

TEST_P(EveryTranslation, LoadsThroughTheGamesLoader)
{
    const auto table = ReadTable(GetParam());
    ASSERT_TRUE(Lingly::LoadLanguage(GetParam()));
    EXPECT_EQ(Lingly::GetCurrentlySelectedLanguage(), GetParam());
    // Arabic comes shaped and in display order, the rest as written.
    const auto shown = [&](const std::string& text) {
        return GetParam() == "ar" ? platform::ShapeRightToLeft(text) : text;
    };
    EXPECT_EQ(Lingly::GetLocal(LinglyKeys::PLAY), shown(table.value("PLAY", "?")));
    EXPECT_EQ(Lingly::GetLocal("GB_DESC_4_1"), shown(table.value("GB_DESC_4_1", "?")));
    EXPECT_EQ(Lingly::GetLocalUnFixed("GB_DESC_4_1"), table.value("GB_DESC_4_1", "?"));
    // The selection outlives this test, so English is put back for tests that run later in the
    // same process.
    ASSERT_TRUE(Lingly::LoadLanguage("en"));
}

// The code becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores: pt_PT works, a hyphen would not.
INSTANTIATE_TEST_SUITE_P(Languages, EveryTranslation, ::testing::ValuesIn(Languages),
    [](const ::testing::TestParamInfo<std::string>& language) { return language.param; });

} // namespace
