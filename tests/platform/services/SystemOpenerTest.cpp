/*
 * Checks that OpenWithSystem passes its target to an opener program as one plain argument. A small
 * shell script stands in for the opener and writes what it got to a file beside itself. The tests
 * then look for that file, without relying on the script having ended when the call returns.
 */
#include "platform/services/SystemOpener.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// An opener that writes how many arguments it got and the first one.
std::filesystem::path MakeRecordingOpener(const testsupport::TempDir& dir)
{
    const auto opener = dir / "opener";
    // The script writes under another name and then renames, so the waiting test can't read a
    // half-written file.
    testsupport::WriteBytes(
        opener, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return opener;
}

std::string WaitForOutput(const std::filesystem::path& file)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return testsupport::ReadBytes(file);
}

TEST(SystemOpener, TheTargetIsOneArgumentAndNeverRunAsACommand)
{
    const testsupport::TempDir dir;
    const auto opener = MakeRecordingOpener(dir);
    // The space, semicolon, quotes and $(id) would split the target or run commands if a shell
    // read it.
    const std::string target = "https://example.org/a b;touch \"" + (dir / "pwned").string() + "\" $(id)";
    ASSERT_TRUE(platform::OpenWithSystem(target, opener.string()));
    EXPECT_EQ(WaitForOutput(opener.string() + ".out"), "1\n" + target);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(SystemOpener, RefusesTargetsThatWouldReadAsOptionsOrLinesAndMissingOpeners)
{
    const testsupport::TempDir dir;
    const auto opener = MakeRecordingOpener(dir);
    for (const char* target : {"", "--help", "-x", "https://a.example/\nsecond", "tab\there"}) {
        EXPECT_FALSE(platform::OpenWithSystem(target, opener.string())) << target;
    }
    EXPECT_FALSE(platform::OpenWithSystem("https://example.org", (dir / "no-such-opener").string()));
    // Gives an opener started by mistake time to leave its file; without the pause the check could
    // pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(opener.string() + ".out"));
}

} // namespace
