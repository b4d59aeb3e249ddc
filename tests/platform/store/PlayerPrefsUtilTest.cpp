/*
 * Exercises the static preferences interface over a store file in a temporary folder. The open
 * store is shared by the whole process, so each test has to start with it closed, and the fixture
 * sees to that by closing it after each one. Open comes before any read or write, and a Close
 * followed by another Open is how the tests show that values reached the disk.
 */
#include "platform/store/PlayerPrefsUtil.h"

#include "platform/core/Log.h"
#include "platform/store/DeviceStore.h"
#include "platform/store/StoreError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::PlayerPrefsUtil;
using platform::StoreError;

namespace {

class PlayerPrefsUtilTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the store is closed before its folder
    // object goes. Some tests end with it already closed, so Close has to accept that.
    void TearDown() override { PlayerPrefsUtil::Close(); }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(PlayerPrefsUtilTest, UseBeforeOpeningIsAClearError)
{
    const std::vector<std::function<void()>> calls = {
        [] { PlayerPrefsUtil::HasKey("LINGLY_LANG"); },
        [] { PlayerPrefsUtil::GetInt("LINGLY_LANG"); },
        [] { PlayerPrefsUtil::SaveInt("LINGLY_LANG", 1); },
        [] { PlayerPrefsUtil::GetFloat("f"); },
        [] { PlayerPrefsUtil::SaveFloat("f", 1.0F); },
        [] { PlayerPrefsUtil::GetString("LOCAL_DATA"); },
        [] { PlayerPrefsUtil::SaveString("LOCAL_DATA", "x"); },
        [] { PlayerPrefsUtil::DeleteKey("LOCAL_DATA"); },
        [] { PlayerPrefsUtil::DeleteAll(); },
        [] { PlayerPrefsUtil::Save(); },
    };
    EXPECT_FALSE(PlayerPrefsUtil::IsOpen());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            // Non-fatal, so the loop goes on and reports every call that fails to throw.
            ADD_FAILURE() << "call " << i << " did not throw";
        } catch (const StoreError& e) {
            EXPECT_STREQ(e.what(), "PlayerPrefsUtil: the device store is not open") << i;
        }
    }
}

TEST_F(PlayerPrefsUtilTest, SavesReachTheStoreFileInTheDataFolder)
{
    PlayerPrefsUtil::Open(dir.Path());
    EXPECT_TRUE(PlayerPrefsUtil::IsOpen());
    // A second Open is refused and must leave the first store usable, as the saves below go
    // through it.
    EXPECT_THROW(PlayerPrefsUtil::Open(dir.Path()), StoreError);
    PlayerPrefsUtil::SaveInt("LINGLY_LANG", 11);
    PlayerPrefsUtil::SaveFloat("volume", 0.25F);
    PlayerPrefsUtil::SaveString("LOCAL_DATA", "local");
    PlayerPrefsUtil::SaveString("CLOUD_DATA", "cloud");
    PlayerPrefsUtil::DeleteKey("CLOUD_DATA");
    // Save is not called here, so Close has to leave the values on disk without it.
    PlayerPrefsUtil::Close();
    EXPECT_FALSE(PlayerPrefsUtil::IsOpen());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / PlayerPrefsUtil::StoreFileName));

    PlayerPrefsUtil::Open(dir.Path());
    EXPECT_TRUE(PlayerPrefsUtil::HasKey("LINGLY_LANG"));
    EXPECT_EQ(PlayerPrefsUtil::GetInt("LINGLY_LANG"), 11);
    EXPECT_EQ(PlayerPrefsUtil::GetFloat("volume"), 0.25F);
    EXPECT_EQ(PlayerPrefsUtil::GetString("LOCAL_DATA"), "local");
    EXPECT_EQ(PlayerPrefsUtil::GetString("CLOUD_DATA", "none"), "none");
    PlayerPrefsUtil::DeleteAll();
    EXPECT_EQ(PlayerPrefsUtil::GetInt("LINGLY_LANG", -1), -1);
}

TEST_F(PlayerPrefsUtilTest, AFailedOpenLeavesItClosed)
{
    EXPECT_THROW(PlayerPrefsUtil::Open(dir / "gone"), StoreError);
    EXPECT_FALSE(PlayerPrefsUtil::IsOpen());
}

TEST_F(PlayerPrefsUtilTest, AStoreThatIsNotOursIsLeftAloneForAFreshOneBeside)
{
    const auto file = dir / PlayerPrefsUtil::StoreFileName;
    const auto beside = dir / "device.2.sqlite";
    const std::string foreign = "{\"notes\":\"another program's file\"}\n";
    testsupport::WriteBytes(file, foreign);
    // The first pass creates the second file and the next pass must reuse it, not move on to a
    // third name. Each pass has its own log capture, so one line is expected per opening.
    for (int run = 0; run < 2; ++run) {
        platform::LogCapture log;
        PlayerPrefsUtil::Open(dir.Path());
        PlayerPrefsUtil::SaveInt("LINGLY_LANG", 3 + run);
        EXPECT_EQ(PlayerPrefsUtil::Store().File(), beside);
        EXPECT_EQ(log.Lines().size(), 1U);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, file.string() + ": not a Drovenne store")) << run;
        EXPECT_TRUE(log.Contains(beside.string())) << run;
        PlayerPrefsUtil::Close();
        EXPECT_EQ(testsupport::ReadBytes(file), foreign);
    }
    // The second run found the first run's data beside the foreign file.
    PlayerPrefsUtil::Open(dir.Path());
    // 3 + 1, saved by the last pass.
    EXPECT_EQ(PlayerPrefsUtil::GetInt("LINGLY_LANG"), 4);
}
