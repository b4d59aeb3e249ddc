/*
 * Checks that guidebook pages are joined from localised paragraphs with the game's own limits
 * filled in, and that a page number without texts gives an empty string plus a logged error. Each
 * test works on records freshly loaded from the asset directory.
 */
#include "ui/settings/GuidebookText.h"
#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "kit/text/Lingly.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace drovenne::ui {
namespace {

class GuidebookText : public ::testing::Test {
protected:
    void SetUp() override { LoadGameRecords(platform::AssetDir()); }
    // RuntimeData is reached through static calls, so what SetUp loaded would otherwise carry over
    // into the next test.
    void TearDown() override { RuntimeData::Reset(); }
};

TEST_F(GuidebookText, PagesJoinTheirParagraphsAndShowTheShippedLimits)
{
    const GameParameters& limits = RuntimeData::GameParameters();
    const std::string connections = GuidebookDescription(4);
    for (const int limit :
        {limits.WarehouseMaxConnections(), limits.DcMaxConnections(), limits.DestinationMaxConnections()}) {
        // The brackets are part of the match, so a limit of 4 is not found inside "(14)".
        EXPECT_NE(connections.find("(" + std::to_string(limit) + ")"), std::string::npos) << connections;
    }
    // A brace left in the text would be a placeholder that was never filled.
    EXPECT_EQ(connections.find('{'), std::string::npos) << connections;

    EXPECT_EQ(GuidebookDescription(0),
        pebblekit::Lingly::GetLocal("GB_DESC_0_0") + "\n\n" + pebblekit::Lingly::GetLocal("GB_DESC_0_1"));
    // Pages without a second paragraph show the first alone, with no blank lines.
    platform::LogCapture log;
    EXPECT_EQ(GuidebookDescription(8), pebblekit::Lingly::GetLocal("GB_DESC_8_0"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GuidebookTitle(9), pebblekit::Lingly::GetLocal("GB_TITLE_9"));
}

TEST_F(GuidebookText, APageWithoutTextsIsEmptyAndLogged)
{
    platform::LogCapture log;
    EXPECT_EQ(GuidebookTitle(12), "");
    EXPECT_EQ(GuidebookDescription(12), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly key not present - GB_TITLE_12"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Lingly guidebook desc string issue on panel number - 12"));
}

} // namespace
} // namespace drovenne::ui
