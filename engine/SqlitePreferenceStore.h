#pragma once

#include "engine/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A file that SQLite cannot read as a preference store: no database at all, or a damaged one.
class UnreadablePreferenceStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Preferences in one SQLite database file. Every write is its own committed, synced
// transaction, so a finished write survives the process being killed; the writes of one
// WriteTogether step are one transaction with one sync.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file and makes sure it can be read whole and written (a write is
    // tried and rolled back). Throws UnreadablePreferenceStore for a file that is no database or
    // a damaged one, and std::runtime_error, naming the file, when it cannot be opened or written.
    explicit SqlitePreferenceStore(const std::filesystem::path& file);
    // As the constructor, but an unreadable file (and its journal) is first moved aside to
    // "<file>.unreadable-<unix seconds>" in the same folder and a new store is made; `keptAside`
    // is then the moved file, otherwise empty. Nothing is moved for any other failure.
    static std::unique_ptr<SqlitePreferenceStore> OpenKeepingUnreadableAside(const std::filesystem::path& file,
                                                                             std::filesystem::path& keptAside);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<Kind> KindOf(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void WriteTogether(const std::function<void()>& writes) override;

    const std::filesystem::path& File() const { return _file; }

private:
    void Exec(const char* sql);
    void Check(int rc, const char* what) const;
    [[noreturn]] void Fail(const std::string& what, const char* cause) const;
    // A trial write, rolled back, shows a store that cannot be written; `trialWrite` is false for
    // a store whose table was just written, which has shown it already.
    void CheckReadableAndWritable(bool trialWrite);
    sqlite3_stmt* Prepare(const char* sql) const;
    // Inside a step whose write failed nothing more is written: SQLite may have ended the
    // transaction already, and a later write would then be kept on its own.
    void RefuseIfStepBroken() const;
    void UndoStep();

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    // Recursive: a step holds it from its first write to its commit, and its writes take it again.
    mutable std::recursive_mutex _mutex;
    int _stepDepth = 0;
    mutable bool _stepBroken = false;
};

} // namespace engine
