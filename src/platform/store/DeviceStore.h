#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The device key-value store: one SQLite file holding typed int, float and
// string values by key. Every write is committed (one transaction, synced to
// disk) before it returns, so a crash leaves the last value written or the one
// before it, never a mix. Throws StoreError on any failure.
class DeviceStore {
public:
    // A store that lives in memory only, for runs that must leave no trace.
    static constexpr const char* InMemory = ":memory:";

    // Opens the file, creating it when absent. A file that is not a store is
    // left untouched and reported.
    explicit DeviceStore(std::filesystem::path file);
    ~DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const;

    // A missing key gives the default; so does a key holding another type,
    // with a warning.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes are already on disk when they return; this exists for callers
    // that flush after saving.
    void Save() { }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    // Alternatives in the order of the stored type tags.
    using Value = std::variant<int, float, std::string>;
    using Input = std::variant<int, float, std::string_view>;

    // True for a new, empty file.
    bool CheckIsStore();
    void Configure(bool isNew);
    Statement Prepare(const char* sql) const;
    void Execute(const std::string& sql);
    std::optional<Value> Read(std::string_view key) const;
    // Gives the value when key holds a T; warns when it holds another type.
    template <typename T> std::optional<T> ReadAs(std::string_view key, std::string_view typeName) const;
    void Write(std::string_view key, const Input& value);
    // Runs a bound statement to completion and resets it.
    void Run(sqlite3_stmt* statement) const;
    void BindKey(sqlite3_stmt* statement, std::string_view key) const;
    [[noreturn]] void Fail(std::string_view what) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement find_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

} // namespace platform
