/*
 * Keeps typed key-value pairs in one SQLite table. The constructor checks the folder, opens the
 * file, makes sure it is a store or empty, configures it and prepares four statements that later
 * calls reuse. A call binds its values to one of them, steps it and lets ResetOnExit clear it.
 * Getters go through Read and ReadAs, setters through Write and Run, and Fail turns SQLite's
 * errors into StoreError. Even const reads step the shared find_ statement, so two reads must not
 * overlap.
 */
#include "platform/store/DeviceStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace platform {
namespace {

// "DROV" in the file header marks the database as ours.
constexpr int kApplicationId = 0x44524F56;
// Written to user_version in a new file. CheckIsStore refuses a file with a higher number and
// accepts a lower one as it is.
constexpr int kSchemaVersion = 1;

// Indexed like DeviceStore::Value; also the tags stored in the type column.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// The value column has no declared type, so SQLite keeps what was bound without converting it: the
// text "12" stays text and the float 2.0 doesn't become an integer. Read relies on this when it
// compares the tag with the storage class.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
                                     " value)";

// A second copy of the game waits this long for the other's write to finish.
constexpr int kBusyTimeoutMs = 5000;

// Clears a statement after use so the next call starts clean and no bound
// text outlives the call that bound it.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit()
    {
        // The reset also ends the read that a SELECT stopped on a row keeps open, which would
        // otherwise hold a lock on the file.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

} // namespace

// db_ is declared before the statements, so they are finalized first when the store is destroyed.
void DeviceStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void DeviceStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

DeviceStore::DeviceStore(std::filesystem::path file) : file_(std::move(file))
{
    // A bare file name, ":memory:" included, has no parent, so the current folder is the one
    // tested.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        const bool exists = std::filesystem::exists(folder, ec);
        throw StoreError(
            folder.string() + (exists ? ": the data folder is not a folder" : ": the data folder does not exist"));
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw StoreError(folder.string() + ": the data folder is not writable (" + std::strerror(errno) + ")");
    }
    if (std::filesystem::exists(file_, ec) && ::access(file_.c_str(), R_OK | W_OK) != 0) {
        throw StoreError(file_.string() + ": the store can't be read and written (" + std::strerror(errno) + ")");
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before rc is tested, because a failed open usually still hands out a handle. It
    // has to be closed, and Fail reads its message; the handle is null only when SQLite could not
    // allocate one.
    db_.reset(db);
    if (rc != SQLITE_OK) {
        if (db_ == nullptr) {
            throw StoreError(file_.string() + ": can't open the store (" + sqlite3_errstr(rc) + ")");
        }
        Fail("can't open the store");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite may fall back to a read-only open when the file can't be written, so a successful
    // open alone doesn't prove that saves will work.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw StoreError(file_.string() + ": the store is read-only");
    }

    // The check runs first because Configure may write to the file. The statements come last
    // because they name the prefs table, which a new file has only after Configure.
    Configure(CheckIsStore());
    find_ = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    upsert_ = Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
}

DeviceStore::~DeviceStore() = default;

bool DeviceStore::CheckIsStore()
{
    // Nothing is written until the file is known to be ours (or empty), so a
    // file that is something else stays exactly as it was.
    const auto reject = [this](int rc) {
        // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
        // and 779 & 0xff gives 11, SQLITE_CORRUPT.
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB) {
            throw StoreError(
                file_.string() + ": not a Drovenne store (" + sqlite3_errstr(rc) + ")", StoreError::Kind::NotOurs);
        }
        if (primary == SQLITE_CORRUPT) {
            throw StoreError(file_.string() + ": damaged Drovenne store (" + sqlite3_errstr(rc) + ")");
        }
        Fail("can't read the store");
    };
    // The statement, stepped to its first row.
    const auto firstRow = [&](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        // Owns the statement before any test, so it is finalized even when reject throws.
        Statement statement(raw);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(raw);
        }
        // A query that ends without a row counts as a failure too. Every path through reject
        // throws, so the returned statement stands on a row.
        if (rc != SQLITE_ROW) {
            reject(rc);
        }
        return statement;
    };
    // The temporary statement lives until the end of the full expression, so the column is read
    // before it is finalized.
    const auto queryInt = [&](const char* sql) { return sqlite3_column_int64(firstRow(sql).get(), 0); };

    const auto applicationId = queryInt("PRAGMA application_id");
    const auto version = queryInt("PRAGMA user_version");
    const auto objects = queryInt("SELECT count(*) FROM sqlite_master");
    // SQLite gives a database the application id 0 unless told otherwise. A 0 with no tables is
    // therefore a blank file, while a 0 with tables belongs to another program and is refused
    // below.
    if (applicationId == 0 && objects == 0) {
        return true;
    }
    if (applicationId != kApplicationId) {
        throw StoreError(
            file_.string() + ": not a Drovenne store (another program's database)", StoreError::Kind::NotOurs);
    }
    if (version > kSchemaVersion) {
        throw StoreError(
            file_.string() + ": written by a newer version of Drovenne (store version " + std::to_string(version) + ")",
            StoreError::Kind::NotOurs);
    }

    // Kept in a variable because the verdict's text belongs to the statement and must last until
    // the message is built. A sound file gives the single row "ok"; otherwise the row describes
    // the first problem found.
    const Statement check = firstRow("PRAGMA quick_check(1)");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        throw StoreError(file_.string() + ": damaged Drovenne store (" + (verdict ? verdict : "unreadable") + ")");
    }
    return false;
}

// Runs at every open, not just the first, because the synchronous setting belongs to the
// connection and isn't kept in the file. Only the table and the header marks depend on isNew.
void DeviceStore::Configure(bool isNew)
{
    // A rollback journal rather than WAL: the store stays one self-contained
    // file between writes, needs no shared-memory file beside it, and a write
    // cut off by a crash is rolled back on the next open.
    {
        const Statement journal = Prepare("PRAGMA journal_mode = DELETE");
        if (sqlite3_step(journal.get()) != SQLITE_ROW) {
            Fail("can't set the journal mode");
        }
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        // A store in memory keeps its journal there too.
        const char* const wanted = file_ == InMemory ? "memory" : "delete";
        if (mode == nullptr || std::strcmp(mode, wanted) != 0) {
            throw StoreError(file_.string() + ": can't set the journal mode (left at " + (mode ? mode : "?") + ")");
        }
    }
    // Synced at every commit, so a save survives a power cut too.
    Execute("PRAGMA synchronous = FULL");
    // Table, application id and version are committed together. A crash midway leaves a blank file
    // that the next open can set up, not a table without the id, which CheckIsStore would refuse.
    if (isNew) {
        // IF NOT EXISTS: another copy of the game may have laid it out meanwhile.
        Execute("BEGIN IMMEDIATE; " + std::string(kCreateTable) + "; PRAGMA application_id = " +
            std::to_string(kApplicationId) + "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT");
    }
}

DeviceStore::Statement DeviceStore::Prepare(const char* sql) const
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail("can't prepare the store");
    }
    return Statement(statement);
}

void DeviceStore::Execute(const std::string& sql)
{
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the rollback, which would replace the connection's last error.
        const std::string message = sqlite3_errmsg(db_.get());
        // Autocommit is off only while a BEGIN is still open, so this undoes a script that failed
        // before its COMMIT and releases its lock.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw StoreError(file_.string() + ": can't set up the store (" + message + ")");
    }
}

// Binds the key without copying it, so the caller's bytes must stay valid until the statement is
// cleared. Callers declare their ResetOnExit before calling this, so the binding is dropped even
// if a later step throws. The length is passed along, so the key needs no terminating zero.
void DeviceStore::BindKey(sqlite3_stmt* statement, std::string_view key) const
{
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        throw StoreError(file_.string() + ": key too long");
    }
    // A null pointer would bind NULL; the empty key is a key like any other.
    const char* text = key.data() != nullptr ? key.data() : "";
    if (sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK) {
        Fail("can't bind a key");
    }
}

// One step finishes a write and commits it, so a failed commit shows up here as well. Clearing the
// statement is left to the caller's ResetOnExit.
void DeviceStore::Run(sqlite3_stmt* statement) const
{
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("can't save to the store");
    }
}

// Looks only for the row, so a key whose value Read would turn down still counts as present.
bool DeviceStore::HasKey(std::string_view key) const
{
    sqlite3_stmt* statement = find_.get();
    const ResetOnExit reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Fail("can't read " + Quoted(key));
    }
    return rc == SQLITE_ROW;
}

// Accepts a row only when its type tag and SQLite's storage class agree and the value fits the C++
// type. Other rows drop out of the chain of tests to the warning at the end, while a missing key
// returns early without one.
std::optional<DeviceStore::Value> DeviceStore::Read(std::string_view key) const
{
    sqlite3_stmt* statement = find_.get();
    const ResetOnExit reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        Fail("can't read " + Quoted(key));
    }
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const std::string_view type = typeText != nullptr ? typeText : "";
    const int storage = sqlite3_column_type(statement, 1);
    if (type == kTypeNames[0] && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        // A stored 3000000000 is above INT_MAX, 2147483647, and ends in the warning instead of
        // being cut down to another number.
        if (value >= INT_MIN && value <= INT_MAX) {
            return Value{std::in_place_index<0>, static_cast<int>(value)};
        }
    } else if (type == kTypeNames[1] && storage == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        return Value{std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN()};
    } else if (type == kTypeNames[1] && storage == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(statement, 1);
        // Infinities pass because a float can hold them. A finite 1e39 is beyond FLT_MAX, about
        // 3.4e38, and is turned down since that cast would be undefined.
        if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) {
            return Value{std::in_place_index<1>, static_cast<float>(value)};
        }
    } else if (type == kTypeNames[2] && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // Asked for after the text, so it counts the bytes of that same UTF-8 form; using it keeps
        // zero bytes inside a string.
        const int size = sqlite3_column_bytes(statement, 1);
        return Value{std::in_place_index<2>, std::string(text != nullptr ? text : "", static_cast<std::size_t>(size))};
    }
    Log::Warning("Device store key " + Quoted(key) + " holds an unreadable value; using the default");
    return std::nullopt;
}

// Never converts between types: a key saved with SetInt and read with GetFloat logs a warning and
// gives the default. The variant's index doubles as the index into kTypeNames, so both lists must
// keep the same order.
template <typename T> std::optional<T> DeviceStore::ReadAs(std::string_view key, std::string_view typeName) const
{
    std::optional<Value> value = Read(key);
    if (!value) {
        return std::nullopt;
    }
    if (T* typed = std::get_if<T>(&*value)) {
        return std::move(*typed);
    }
    Log::Warning("Device store key " + Quoted(key) + " holds a " + kTypeNames[value->index()] + ", not a " +
        std::string(typeName) + "; using the default");
    return std::nullopt;
}

int DeviceStore::GetInt(std::string_view key, int defaultValue) const
{
    return ReadAs<int>(key, kTypeNames[0]).value_or(defaultValue);
}

float DeviceStore::GetFloat(std::string_view key, float defaultValue) const
{
    return ReadAs<float>(key, kTypeNames[1]).value_or(defaultValue);
}

std::string DeviceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> value = ReadAs<std::string>(key, kTypeNames[2]);
    return value ? std::move(*value) : std::string(defaultValue);
}

// Saves the type tag and the value in one upsert, so writing another type under an existing key
// changes both together. Text is bound without a copy, which holds because Run finishes before the
// caller's view can go away.
void DeviceStore::Write(std::string_view key, const Input& value)
{
    sqlite3_stmt* statement = upsert_.get();
    const ResetOnExit reset{statement};
    BindKey(statement, key);
    int rc = sqlite3_bind_text(statement, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        rc = std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) {
                    return sqlite3_bind_int(statement, 3, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    // Widening to double is exact, so the cast back in Read gives the same float.
                    return sqlite3_bind_double(statement, 3, static_cast<double>(v));
                } else {
                    if (v.size() > static_cast<std::size_t>(INT_MAX)) {
                        return SQLITE_TOOBIG;
                    }
                    // A null pointer would be stored as NULL, which Read accepts only under the
                    // float tag; a default-constructed view is saved as empty text instead.
                    const char* text = v.data() != nullptr ? v.data() : "";
                    return sqlite3_bind_text(statement, 3, text, static_cast<int>(v.size()), SQLITE_STATIC);
                }
            },
            value);
    }
    if (rc != SQLITE_OK) {
        Fail("can't save " + Quoted(key));
    }
    Run(statement);
}

void DeviceStore::SetInt(std::string_view key, int value) { Write(key, Input{std::in_place_index<0>, value}); }

void DeviceStore::SetFloat(std::string_view key, float value) { Write(key, Input{std::in_place_index<1>, value}); }

void DeviceStore::SetString(std::string_view key, std::string_view value)
{
    Write(key, Input{std::in_place_index<2>, value});
}

// Deleting a key that isn't there also finishes normally, so it is no error.
void DeviceStore::DeleteKey(std::string_view key)
{
    sqlite3_stmt* statement = delete_.get();
    const ResetOnExit reset{statement};
    BindKey(statement, key);
    Run(statement);
}

// Removes the rows only; the table and header marks stay, so the file still opens as a store.
void DeviceStore::DeleteAll()
{
    const ResetOnExit reset{deleteAll_.get()};
    Run(deleteAll_.get());
}

// Reads the connection's latest error, so call it before any other SQLite call on db_ can replace
// that message.
void DeviceStore::Fail(std::string_view what) const
{
    throw StoreError(file_.string() + ": " + std::string(what) + " (" + sqlite3_errmsg(db_.get()) + ")");
}

} // namespace platform
