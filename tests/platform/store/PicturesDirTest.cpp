/*
 * Checks how the pictures folder is chosen from the environment, the user-dirs file and the home
 * folder. The first test runs the whole lookup against a temporary home and config folder, while
 * the second hands text straight to the parser and needs neither files nor environment. An empty
 * path from the parser means the text gave no usable folder.
 */
#include "platform/store/PicturesDir.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PicturesDir, EnvironmentThenUserDirsThenHome)
{
    testsupport::TempDir tmp;
    const std::string home = (tmp / "home").string();
    const std::string config = (tmp / "config").string();
    std::filesystem::create_directories(config);
    // Bilder differs from the fallback name Pictures, so the result shows which source answered.
    testsupport::WriteBytes(tmp / "config/user-dirs.dirs",
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // An absolute XDG_PICTURES_DIR wins outright, and a relative one falls through to the file.
    // The home and shots folders are never created, so the lookup must not require its answer to
    // exist.
    const struct {
        std::optional<std::string> picturesEnv;
        std::optional<std::string> configHome;
        std::string expected;
    } cases[] = {
        {(tmp / "shots").string(), config, (tmp / "shots").string()},
        {"relative/shots", config, home + "/Bilder"},
        {std::nullopt, config, home + "/Bilder"},
        {std::nullopt, (tmp / "no-config").string(), home + "/Pictures"},
        {std::nullopt, "relative", home + "/Pictures"},
    };
    const testsupport::ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        const testsupport::ScopedEnv picturesEnv("XDG_PICTURES_DIR", c.picturesEnv);
        const testsupport::ScopedEnv configEnv("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(platform::PicturesDir(), std::filesystem::path(c.expected))
            << c.picturesEnv.value_or("-") << " " << c.configHome.value_or("-");
    }
}

TEST(PicturesDir, UserDirsLinesThatNameNoAbsoluteFolderAreSkipped)
{
    const std::filesystem::path home = "/home/ada";
    EXPECT_EQ(platform::PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"/srv/pics\"\n", home), "/srv/pics");
    EXPECT_EQ(platform::PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME\"\n", home), "/home/ada");
    EXPECT_EQ(platform::PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"pics\"\n", home), "");
    EXPECT_EQ(platform::PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/unclosed\n", home), "");
    EXPECT_EQ(platform::PicturesDirFromUserDirs("# XDG_PICTURES_DIR=\"/x\"\nXDG_MUSIC_DIR=\"/m\"\n", home), "");
}

} // namespace
