/*
 * Checks how DataDir chooses the data folder, creates it and reports a folder it can't use. A
 * table pairs settings with the expected path, and scoped environment variables keep one row from
 * leaking into the next. The failure cases compare the error text, which has to begin with the
 * path concerned.
 */
#include "platform/store/DataDir.h"

#include "platform/store/StoreError.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::DataDir;
using platform::StoreError;

TEST(DataDir, ArgumentThenEnvironmentThenXdgThenHome)
{
    testsupport::TempDir tmp;
    const std::string home = (tmp / "home").string();
    const std::string xdg = (tmp / "xdg").string();
    const std::string env = (tmp / "env").string();
    const std::string arg = (tmp / "arg").string();
    // A nullopt is a source not given and "" is one given but blank; both pass the choice on to
    // the next source. A relative XDG path is passed over too. The XDG and home folders get a
    // subfolder, while the argument and the game's own variable are used directly.
    const struct {
        std::optional<std::string> argument;
        std::optional<std::string> dataDirEnv;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    } cases[] = {
        {arg, env, xdg, arg},
        {std::nullopt, env, xdg, env},
        {std::nullopt, std::nullopt, xdg, xdg + "/drovenne"},
        {std::nullopt, std::nullopt, std::nullopt, home + "/.local/share/drovenne"},
        {std::string(), std::string(), std::string(), home + "/.local/share/drovenne"},
        {std::nullopt, std::nullopt, "relative/xdg", home + "/.local/share/drovenne"},
        {arg + "/./nested/../deeper", std::nullopt, std::nullopt, arg + "/deeper"},
    };
    // Keeps the rows that fall back to the home folder inside the temporary one.
    const testsupport::ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        const testsupport::ScopedEnv dataDirEnv("DROVENNE_DATA_DIR", c.dataDirEnv);
        const testsupport::ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        const std::optional<std::filesystem::path> argument =
            c.argument ? std::optional<std::filesystem::path>(*c.argument) : std::nullopt;
        const auto dir = DataDir(argument);
        EXPECT_EQ(dir, std::filesystem::path(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
        // Asking again finds the folder already there.
        EXPECT_EQ(DataDir(argument), dir);
    }
    // The first row created this folder. Under a common umask a plain mkdir would let others read
    // it, so the mode must be narrowed on purpose.
    EXPECT_EQ(
        std::filesystem::status(arg).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(DataDir, AFolderThatCannotBeMadeOrWrittenIsNamed)
{
    testsupport::TempDir tmp;
    testsupport::WriteBytes(tmp / "file", "x");
    const auto underFile = tmp / "file" / "drovenne";
    try {
        DataDir(underFile);
        ADD_FAILURE() << "no error";
    } catch (const StoreError& e) {
        // Searching backwards from position 0 tests for a prefix. The system's reason may follow,
        // so the end is left open.
        EXPECT_EQ(std::string(e.what()).rfind(underFile.string() + ": can't create the data folder", 0), 0U)
            << e.what();
    }
    try {
        DataDir(tmp / "file");
        ADD_FAILURE() << "no error";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), (tmp / "file").string() + ": the data folder is not a folder");
    }

    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    const auto locked = tmp / "locked";
    std::filesystem::create_directory(locked);
    // Without the write permission the folder can be entered but not used, and no subfolder can be
    // made in it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(DataDir(locked), StoreError);
    EXPECT_THROW(DataDir(locked / "drovenne"), StoreError);
}
