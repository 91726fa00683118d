#pragma once

#include "engine/PreferenceStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite database file. Every write is its own committed, synced
// transaction, so a finished write survives the process being killed.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file; throws std::runtime_error when it cannot.
    explicit SqlitePreferenceStore(const std::filesystem::path& file);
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

    const std::filesystem::path& File() const { return _file; }

private:
    void Exec(const char* sql);
    void Check(int rc, const char* what) const;
    sqlite3_stmt* Prepare(const char* sql) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    mutable std::mutex _mutex;
};

} // namespace engine
