#include "platform/store/DeviceStore.h"

#include "platform/core/Random.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

using platform::DeviceStore;

namespace {

constexpr const char* kKey = "CLOUD_DATA";

// A value spanning a few database pages, so a torn write would show: its
// number first, then a body made from the number and of a length that varies
// with it.
std::string Payload(std::int64_t n)
{
    std::string text = std::to_string(n) + ":";
    const std::size_t length = 5000 + static_cast<std::size_t>(n % 7) * 1500;
    while (text.size() < length) {
        text += static_cast<char>('a' + (text.size() * 31 + static_cast<std::size_t>(n)) % 26);
    }
    return text;
}

std::int64_t PayloadNumber(const std::string& text) { return std::stoll(text.substr(0, text.find(':'))); }

// The child's whole life: save increasing values from start on, and after
// each save has returned tell the parent which one it was. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file, std::int64_t start, int reportFd)
{
    try {
        DeviceStore store(file);
        for (std::int64_t n = start;; ++n) {
            store.SetString(kKey, Payload(n));
            if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                ::_exit(3);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

// Reads one report; nullopt when the child has gone.
std::optional<std::int64_t> ReadReport(int fd)
{
    std::int64_t n = 0;
    std::size_t got = 0;
    while (got < sizeof n) {
        const ssize_t r = ::read(fd, reinterpret_cast<char*>(&n) + got, sizeof n - got);
        if (r <= 0) {
            return std::nullopt;
        }
        got += static_cast<std::size_t>(r);
    }
    return n;
}

std::string IntegrityCheck(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string verdict = "can't open";
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

} // namespace

// The game may be killed at any moment: the store must then hold the last
// value whose save returned, or the one being saved, and nothing broken.
TEST(DeviceStoreCrash, KilledMidSaveKeepsTheLastSavedValue)
{
    testsupport::TempDir dir;
    const auto file = dir / "device.sqlite";
    platform::Random random(20240611);
    constexpr int kKills = 80;
    std::int64_t saved = 0; // last value known to be on disk; 0 = none yet
    int leftJournal = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(file, saved + 1, fds[1]);
        }
        ::close(fds[1]);

        // Let a few saves through, then kill at a random moment inside the next.
        std::int64_t reported = saved;
        const int waitFor = random.Index(4);
        bool childGone = false;
        for (int i = 0; i < waitFor && !childGone; ++i) {
            if (const auto n = ReadReport(fds[0])) {
                reported = *n;
            } else {
                childGone = true;
            }
        }
        const timespec pause{0, static_cast<long>(random.Index(4000)) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the saving process ended by itself, status " << status;
        while (const auto n = ReadReport(fds[0])) {
            reported = *n;
        }
        ::close(fds[0]);
        // A journal left behind means the kill cut a save short.
        leftJournal += std::filesystem::exists(file.string() + "-journal") ? 1 : 0;

        {
            const DeviceStore store(file);
            if (reported == 0 && !store.HasKey(kKey)) {
                continue; // killed before the first save finished
            }
            const std::string value = store.GetString(kKey);
            ASSERT_FALSE(value.empty()) << "round " << round;
            const std::int64_t n = PayloadNumber(value);
            ASSERT_TRUE(n == reported || n == reported + 1)
                << "round " << round << ": stored " << n << ", last reported " << reported;
            ASSERT_EQ(value, Payload(n)) << "round " << round;
            saved = n;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    }
    // The kills must really land inside saves, not only between them.
    EXPECT_GT(leftJournal, 0);
    EXPECT_GT(saved, kKills);
}
