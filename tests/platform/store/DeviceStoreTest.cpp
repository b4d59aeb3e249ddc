/*
 * Checks a store of ints, floats and strings in an SQLite file: first its values, then how it
 * treats files it can't use. The fixture opens a store in a fresh folder, and Reopen closes it
 * before opening the same file again, so that later checks read from disk. The file tests do
 * without the fixture and build their files by hand, with RawSql where plain SQLite is needed.
 * StoreErrorMessage turns a refused open into text to compare.
 */
#include "platform/store/DeviceStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using platform::DeviceStore;
using platform::StoreError;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

// Runs SQL on a file with plain SQLite, to build files the game did not write.
void RawSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // Accepts null, so the case without an error needs no branch.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string StoreErrorMessage(const std::filesystem::path& file)
{
    try {
        // Opening is all that is tried. The store is gone again before the function returns, so
        // the caller can look at the file undisturbed.
        DeviceStore store(file);
    } catch (const StoreError& e) {
        return e.what();
    }
    return "(opened without error)";
}

class DeviceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<DeviceStore> Reopen()
    {
        // Closes the old store first; otherwise both would have the file open at once. The member
        // stays null until the caller assigns the result to it.
        store.reset();
        return std::make_unique<DeviceStore>(file);
    }

    // The order of these members matters: the path needs the folder and the store needs the path.
    // They are destroyed in reverse, so the store closes before its folder goes.
    TempDir dir;
    std::filesystem::path file = dir / "device.sqlite";
    std::unique_ptr<DeviceStore> store = std::make_unique<DeviceStore>(file);
};

} // namespace

TEST_F(DeviceStoreTest, ValuesKeepTheirTypeAndSurviveReopening)
{
    const std::vector<int> ints = {0, 1, -1, 42, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.0F, -0.0F, 0.1F, -3.75F, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps "inside", which would be lost at the NUL. The empty string and
    // the very long one cover both ends of the size range.
    const std::vector<std::string> strings = {"", "plain", "{\"cloudData\":{\"levels\":[]}}",
        "caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", std::string("nul\0inside", 10), "\xef\xbf\xbf\x01\x7f",
        std::string(200000, 'x')};
    const auto writeAll = [&](DeviceStore& s) {
        for (std::size_t i = 0; i < ints.size(); ++i) {
            s.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            s.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            s.SetString("string" + std::to_string(i), strings[i]);
        }
        // Kept out of the list because NaN is not equal to itself and EXPECT_EQ would fail. SQLite
        // turns a NaN number into NULL, so it is also a value that is easily lost.
        s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    };
    const auto checkAll = [&](const DeviceStore& s) {
        for (std::size_t i = 0; i < ints.size(); ++i) {
            // The default 7 is not among the saved values, so a missing key can't pass for a
            // stored one. The floats use 7 in the same way.
            EXPECT_EQ(s.GetInt("int" + std::to_string(i), 7), ints[i]) << i;
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const float value = s.GetFloat("float" + std::to_string(i), 7.0F);
            EXPECT_EQ(value, floats[i]) << i;
            // -0.0 equals 0.0, so a lost sign would get past the comparison above.
            EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << i;
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(s.GetString("string" + std::to_string(i), "default"), strings[i]) << i;
        }
        EXPECT_TRUE(std::isnan(s.GetFloat("nan", 7.0F)));
    };

    writeAll(*store);
    checkAll(*store);
    store->Save();
    store = Reopen();
    checkAll(*store);

    store->SetInt("int1", 5);
    store->SetInt("int1", 6);
    // No Save comes before this Reopen: values must reach the file without one.
    store = Reopen();
    EXPECT_EQ(store->GetInt("int1"), 6);
}

TEST_F(DeviceStoreTest, MissingKeysGiveTheDefault)
{
    EXPECT_FALSE(store->HasKey("LINGLY_LANG"));
    EXPECT_EQ(store->GetInt("LINGLY_LANG"), 0);
    EXPECT_EQ(store->GetInt("LINGLY_LANG", 14), 14);
    EXPECT_EQ(store->GetFloat("volume", 0.5F), 0.5F);
    EXPECT_EQ(store->GetString("LOCAL_DATA"), "");
    EXPECT_EQ(store->GetString("LOCAL_DATA", "none"), "none");
    store->SetString("LOCAL_DATA", "");
    EXPECT_TRUE(store->HasKey("LOCAL_DATA"));
    // A saved empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(store->GetString("LOCAL_DATA", "none"), "");
}

TEST_F(DeviceStoreTest, ReadingAnotherTypeGivesTheDefaultWithAWarning)
{
    store->SetInt("LINGLY_LANG", 3);
    store->SetString("LOCAL_DATA", "text");
    {
        platform::LogCapture log;
        EXPECT_EQ(store->GetFloat("LINGLY_LANG", 2.5F), 2.5F);
        EXPECT_EQ(store->GetString("LINGLY_LANG", "d"), "d");
        EXPECT_EQ(store->GetInt("LOCAL_DATA", 9), 9);
        // Two reads of this key asked for the wrong type, so it is named twice. The third warning
        // names the other key.
        EXPECT_EQ(log.Count("LINGLY_LANG"), 2U);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"LOCAL_DATA\" holds a string, not a int"));
    }
    // A save of another type replaces the value and its type.
    store->SetFloat("LINGLY_LANG", 1.5F);
    platform::LogCapture log;
    EXPECT_EQ(store->GetFloat("LINGLY_LANG"), 1.5F);
    EXPECT_EQ(store->GetInt("LINGLY_LANG", -1), -1);
    // The read as a float matches the new type and adds no warning; the one line comes from
    // GetInt.
    EXPECT_EQ(log.Count("holds a float, not a int"), 1U);
}

TEST_F(DeviceStoreTest, DeleteKeyAndDeleteAllLast)
{
    store->SetString("LOCAL_DATA", "local");
    store->SetString("CLOUD_DATA", "cloud");
    store->SetInt("LINGLY_LANG", 6);
    store->DeleteKey("CLOUD_DATA");
    // Deleting a key that does not exist is not an error.
    store->DeleteKey("never-saved");
    store = Reopen();
    EXPECT_FALSE(store->HasKey("CLOUD_DATA"));
    EXPECT_EQ(store->GetString("LOCAL_DATA"), "local");
    EXPECT_EQ(store->GetInt("LINGLY_LANG"), 6);

    store->DeleteAll();
    store = Reopen();
    EXPECT_FALSE(store->HasKey("LOCAL_DATA"));
    EXPECT_FALSE(store->HasKey("LINGLY_LANG"));
    // The emptied store must still take new values, so DeleteAll may remove the contents but not
    // what holds them.
    store->SetInt("LINGLY_LANG", 2);
    EXPECT_EQ(store->GetInt("LINGLY_LANG"), 2);
}

TEST_F(DeviceStoreTest, KeysAreTakenLiterally)
{
    // Quotes and SQL text would break a statement glued together from strings, % and _ are
    // wildcards in LIKE, and ?1 and :key look like parameters. The last few differ from LOCAL_DATA
    // just by a NUL, by case or by a trailing space.
    const std::vector<std::string> keys = {"", "'", "\"", "a'b\"c", "'; DROP TABLE prefs; --", "x' OR '1'='1", "%", "_",
        "LOCAL%", "?1", ":key", std::string("LOCAL_DATA\0x", 12), "local_data", "LOCAL_DATA ", "\xd9\x84\xd8\xba"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, so two keys taken for one would show as a wrong value.
        store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    // Saved after its near twins. If keys were cut at a NUL, this would overwrite the key at index
    // 11 and turn its 111 into 1.
    store->SetInt("LOCAL_DATA", 1);
    // As a pattern this would delete every key, and so would the next one if it were pasted into
    // the SQL. Just these two may be gone afterwards.
    store->DeleteKey("%");
    store->DeleteKey("x' OR '1'='1");
    store = Reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool deleted = keys[i] == "%" || keys[i] == "x' OR '1'='1";
        EXPECT_EQ(store->HasKey(keys[i]), !deleted) << i;
        EXPECT_EQ(store->GetInt(keys[i], -1), deleted ? -1 : static_cast<int>(i) + 100) << i;
    }
    EXPECT_EQ(store->GetInt("LOCAL_DATA"), 1);
    EXPECT_FALSE(store->HasKey("LOCAL"));
}

TEST(DeviceStoreFiles, AnEmptyFileBecomesAStore)
{
    TempDir dir;
    // SQLite takes a file of no bytes as a new, empty database, so this must not be refused like
    // the foreign files below.
    WriteBytes(dir / "device.sqlite", "");
    {
        DeviceStore store(dir / "device.sqlite");
        store.SetInt("LINGLY_LANG", 4);
    }
    EXPECT_EQ(DeviceStore(dir / "device.sqlite").GetInt("LINGLY_LANG"), 4);
}

TEST(DeviceStoreFiles, AFileThatIsNotAStoreIsReportedAndKept)
{
    TempDir dir;
    // Builds a file and returns its path, so that the table below can create each file in the row
    // that names it.
    const auto make = [&](const std::string& name, const std::function<void(const std::filesystem::path&)>& build) {
        const auto file = dir / name;
        build(file);
        return file;
    };
    std::string binary;
    for (int i = 0; i < 9000; ++i) {
        // A fixed pattern instead of random bytes, so each run tests the same file. It starts 0,
        // 239, 222.
        binary.push_back(static_cast<char>((i * 7919) & 0xff));
    }
    // A real store with pages overwritten in the middle.
    const auto damaged = make("damaged.sqlite", [](const std::filesystem::path& file) {
        {
            // The inner scope closes the store before its bytes are read and changed.
            DeviceStore store(file);
            for (int i = 0; i < 50; ++i) {
                store.SetString("key" + std::to_string(i), std::string(3000, static_cast<char>('a' + i % 26)));
            }
        }
        std::string bytes = ReadBytes(file);
        // Starts at byte 4196, inside the second page of 4096 bytes, and spoils 40 bytes in each
        // page from there on. The first page stays whole, so the file still looks like a store and
        // the damage has to be found deeper in.
        for (std::size_t i = 4096 + 100; i < bytes.size(); i += 4096) {
            for (std::size_t j = 0; j < 40; ++j) {
                bytes[i + j] = static_cast<char>(0xee);
            }
        }
        WriteBytes(file, bytes);
    });
    // The rows go from plain text, through a real SQLite signature with garbage behind it (16
    // counts its closing NUL), to working databases that must be refused for what they hold. Each
    // message is a part of the text expected after the path.
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {make("text.sqlite", [](auto& f) { WriteBytes(f, "{\"localData\":{\"isMusicOn\":true}}\n"); }),
            "not a Drovenne store (file is not a database)"},
        {make("binary.sqlite", [&](auto& f) { WriteBytes(f, binary); }),
            "not a Drovenne store (file is not a database)"},
        {make("header.sqlite", [&](auto& f) { WriteBytes(f, std::string("SQLite format 3", 16) + binary); }),
            "not a Drovenne store (file is not a database)"},
        {make("other.sqlite",
             [](auto& f) { RawSql(f, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');"); }),
            "not a Drovenne store (another program's database)"},
        {make("newer.sqlite",
             [](auto& f) {
                 {
                     DeviceStore store(f);
                 }
                 // SQLite leaves user_version for programs to use, so raising it makes a sound
                 // store look like one from a later version.
                 RawSql(f, "PRAGMA user_version = 2;");
             }),
            "written by a newer version of Drovenne (store version 2)"},
        {damaged, "damaged Drovenne store"},
    };
    for (const auto& c : cases) {
        const std::string before = ReadBytes(c.file);
        const std::string message = StoreErrorMessage(c.file);
        EXPECT_EQ(message.rfind(c.file.string() + ": ", 0), 0U) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // A refused file must stay as it was, byte for byte, so that nothing in it is lost. A
        // journal beside it would mean that opening had begun to write.
        EXPECT_EQ(ReadBytes(c.file), before) << c.file;
        EXPECT_FALSE(std::filesystem::exists(c.file.string() + "-journal")) << c.file;
    }
}

TEST(DeviceStoreFiles, AMissingOrUnwritableFolderIsNamed)
{
    TempDir dir;
    const auto missing = dir / "gone";
    EXPECT_EQ(StoreErrorMessage(missing / "device.sqlite"), missing.string() + ": the data folder does not exist");

    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    {
        // Creates the store while the folder can still be written, so the error below is about the
        // folder and not a missing file. The temporary store closes at the end of the statement.
        DeviceStore(locked / "device.sqlite").SetInt("LINGLY_LANG", 1);
    }
    // The file itself stays writable, but SQLite also has to create its journal beside it, which
    // this folder no longer allows.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string message = StoreErrorMessage(locked / "device.sqlite");
    EXPECT_EQ(message.rfind(locked.string() + ": the data folder is not writable", 0), 0U) << message;
}
