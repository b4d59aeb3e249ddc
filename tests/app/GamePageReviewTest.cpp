/*
 * Writes one settings text after another into a temporary asset folder and checks which address,
 * or which error, GamePageReview gets from it. Read turns both outcomes into one string, so a
 * single table covers accepted and refused texts. The second test reads the shipped assets, where
 * the address is empty and StartReview returns false.
 */
#include "app/game/GamePageReview.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The settings file's text as the address read, or the error's message.
std::string Read(const testsupport::TempDir& assets, const char* text)
{
    std::filesystem::create_directories(assets / "data");
    testsupport::WriteBytes(assets / "data/PlatformSettings.json", text);
    try {
        return "address " + drovenne::GamePageReview::ReadPageAddress(assets.Path());
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // Cuts the message after its first ": ", so the table can start at the JSON path and leave
        // out whatever stands before it.
        return message.substr(message.find(": ") + 2);
    }
}

TEST(GamePageReview, TakesOnlyAWebAddressOrNone)
{
    const testsupport::TempDir assets;
    const struct {
        const char* text;
        std::string read;
    } cases[] = {
        {R"({"gamePageAddress": ""})", "address "},
        {R"({"gamePageAddress": "https://drovenne.example/game"})", "address https://drovenne.example/game"},
        {R"({"gamePageAddress": "file:///etc/passwd"})",
            "/gamePageAddress: expected an http:// or https:// address, not 'file:///etc/passwd'"},
        {R"({"gamePageAddress": "--new-window"})",
            "/gamePageAddress: expected an http:// or https:// address, not '--new-window'"},
        {R"({"gamePageAddress": 7})", "/gamePageAddress: expected a string (empty for none)"},
        {R"({})", "/gamePageAddress: expected a string (empty for none)"},
        {"[", "not JSON"},
    };
    for (const auto& c : cases) {
        // Compares only as many characters as the table gives, so "not JSON" matches whatever
        // detail follows it.
        EXPECT_EQ(Read(assets, c.text).substr(0, c.read.size()), c.read) << c.text;
    }
    // A missing file is an error, unlike an empty address, which means no page.
    std::filesystem::remove(assets / "data/PlatformSettings.json");
    EXPECT_THROW(drovenne::GamePageReview::ReadPageAddress(assets.Path()), std::runtime_error);
}

TEST(GamePageReview, TheShippedGameHasNoPageYetSoThereIsNoReviewToStart)
{
    drovenne::GamePageReview review{drovenne::GamePageReview::ReadPageAddress(DROVENNE_TEST_ASSET_DIR)};
    EXPECT_EQ(review.PageAddress(), "");
    EXPECT_FALSE(review.StartReview());
}

} // namespace
