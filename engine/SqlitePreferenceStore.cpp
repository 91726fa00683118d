/*
 * Keeps typed preferences in one SQLite table, a row per key with its kind and a column for each
 * type of value. The constructor opens the file, checks it and prepares three statements, which
 * reads and writes then share under _mutex. WriteTogether groups writes into a transaction, with
 * savepoints for nested steps. Errors mostly pass through Check to Fail, which reports them, marks
 * a running step as broken and throws; a broken step refuses further writes and is undone as a
 * whole.
 */
#include "engine/SqlitePreferenceStore.h"

#include "engine/Clock.h"

#include <sqlite3.h>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {
// Resets a statement when the read or write is done with it.
struct StatementScope {
    sqlite3_stmt* s;
    ~StatementScope() {
        // A statement that has been stepped must be reset before it can be bound again, and until
        // then it may hold a lock on the file.
        sqlite3_reset(s);
        // Bindings outlast a reset: without this, a SetInt after a SetFloat would write the old
        // float into its row as well.
        sqlite3_clear_bindings(s);
    }
};
} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file) : _file(file) {
    std::error_code ec;
    // An error here is not examined: if the folder is missing, opening the file fails and says so.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Nothing kept yet: no file, or an empty one.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const bool empty = ec || size == 0;
    int rc = sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails. It owns the message, so the
        // text is copied before the close.
        std::string msg = _db ? sqlite3_errmsg(_db) : "out of memory";
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("The preference store " + file.string() + " cannot be opened: " + msg);
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(_db, 2000);
    try {
        // Rollback journal with full sync: a write that returned is on disk. A new store's table is
        // made without syncs: it holds nothing that a loss of power could take, and the first write
        // kept, synced, makes the table lasting with it.
        Exec("PRAGMA journal_mode=DELETE");
        if (empty) Exec("PRAGMA synchronous=OFF");
        Exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "int_value INTEGER, float_value REAL, text_value TEXT)");
        Exec("PRAGMA synchronous=FULL");
        // Result columns count from 0: kind 0, integer 1, float 2, text 3. In the upsert below the
        // same values are parameters 2 to 5.
        _select = Prepare("SELECT kind, int_value, float_value, text_value FROM preferences WHERE key = ?1");
        // A setter binds the key, the kind and one value; the other values stay NULL and overwrite
        // what was there, so a key that changes from string to int keeps no old text.
        _upsert = Prepare("INSERT INTO preferences (key, kind, int_value, float_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
                          "float_value = excluded.float_value, text_value = excluded.text_value");
        _delete = Prepare("DELETE FROM preferences WHERE key = ?1");
        // A new store skips the trial write, since creating its table has already written to the
        // file.
        CheckReadableAndWritable(!empty);
    } catch (...) {
        // The destructor does not run when the constructor throws. Statements go first, because
        // sqlite3_close refuses while one is left; finalizing a null one does nothing.
        sqlite3_finalize(_select);
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_delete);
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    if (_db) sqlite3_close(_db);
}

void SqlitePreferenceStore::Fail(const std::string& what, const char* cause) const {
    const std::string message = "The preference store " + _file.string() + " " + what + ": " + cause;
    // The low byte is the primary code, so extended codes count too: 267, a special case of
    // corruption, gives 11, SQLITE_CORRUPT.
    const int code = sqlite3_errcode(_db) & 0xff;
    // Any failure inside a step, a read's included, marks it, so that WriteTogether does not
    // commit even if the caller catches the exception.
    if (_stepDepth > 0) _stepBroken = true;
    ReportFailure(message);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) throw UnreadablePreferenceStore(message);
    throw std::runtime_error(message);
}

void SqlitePreferenceStore::Check(int rc, const char* what) const {
    // A step that succeeds returns ROW or DONE rather than OK, so all three pass.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(std::string("could not ") + what, sqlite3_errmsg(_db));
}

void SqlitePreferenceStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // Copied and freed before Fail throws, or SQLite's message would leak.
        std::string msg = err ? err : sqlite3_errmsg(_db);
        sqlite3_free(err);
        Fail(std::string("could not run ") + sql, msg.c_str());
    }
}

void SqlitePreferenceStore::CheckReadableAndWritable(bool trialWrite) {
    // Every page once, so that a damaged one is found now rather than in the middle of a game.
    sqlite3_stmt* check = Prepare("PRAGMA quick_check");
    const int rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // The text belongs to the statement and is gone after the finalize, which in turn comes before
    // Check may throw, so that the statement is not left behind.
    const std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    Check(rc, "be read");
    if (text != "ok") {
        // The check itself ran without an error, so Fail would find no corruption code to go by;
        // the exception that lets the file be set aside is thrown directly.
        ReportFailure("The preference store " + _file.string() + " is damaged: " + text);
        throw UnreadablePreferenceStore("The preference store " + _file.string() + " is damaged: " + text);
    }
    // A write that is rolled back: a read-only file or folder, or a full disk, shows now, before
    // a game is played that could not be kept.
    if (!trialWrite) return;
    // Takes the write lock at once instead of at the first insert.
    Exec("BEGIN IMMEDIATE");
    char* err = nullptr;
    const int written = sqlite3_exec(_db, "INSERT OR REPLACE INTO preferences (key, kind) VALUES ('', 0)", nullptr, nullptr, &err);
    // Taken before the ROLLBACK, which replaces the connection's last error.
    const std::string cause = written == SQLITE_OK ? "" : (err ? err : sqlite3_errmsg(_db));
    sqlite3_free(err);
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (written != SQLITE_OK) Fail("cannot be written", cause.c_str());
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenKeepingUnreadableAside(const std::filesystem::path& file,
                                                                                       std::filesystem::path& keptAside) {
    keptAside.clear();
    try {
        // Only an unreadable store is caught. Other failures, such as a locked file or a full
        // disk, go on to the caller and leave the file where it is.
        return std::make_unique<SqlitePreferenceStore>(file);
    } catch (const UnreadablePreferenceStore&) {
        const std::string base = file.string() + ".unreadable-" + std::to_string(Clock::UtcNowUnixSeconds());
        std::filesystem::path aside = base;
        // A name already taken gets .2, then .3 and so on, so an earlier file set aside is not
        // overwritten.
        for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "." + std::to_string(n);
        std::error_code ec;
        // The failed constructor has closed its connection by now, so the file is no longer held
        // open by it.
        std::filesystem::rename(file, aside, ec);
        if (ec) throw std::runtime_error("The preference store " + file.string() + " cannot be read and cannot be kept aside: " + ec.message());
        // A journal left by the damaged file belongs to it, not to the new one.
        const std::filesystem::path journal = file.string() + "-journal";
        // The journal takes the new name plus "-journal", since SQLite finds a journal by its
        // database's name.
        if (std::filesystem::exists(journal)) std::filesystem::rename(journal, aside.string() + "-journal", ec);
        keptAside = aside;
    }
    return std::make_unique<SqlitePreferenceStore>(file);
}

sqlite3_stmt* SqlitePreferenceStore::Prepare(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. The caller has to
    // finalize it.
    Check(sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), "prepare");
    return s;
}

std::optional<PreferenceStore::Kind> SqlitePreferenceStore::KindOf(const std::string& key) const {
    std::lock_guard lock(_mutex);
    // Declared after the lock and so destroyed before it: the shared statement is reset while
    // other threads are still kept out.
    StatementScope scope{_select};
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    Check(rc, "read");
    if (rc != SQLITE_ROW) return std::nullopt;
    int kind = sqlite3_column_int(_select, 0);
    // A row with another number, such as 4, counts as no key at all, for HasKey too.
    if (kind < 1 || kind > 3) return std::nullopt;
    return static_cast<Kind>(kind);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return KindOf(key).has_value(); }

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    StatementScope scope{_select};
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    Check(rc, "read");
    // Kinds are not converted: a key stored as a float or string gives the default here.
    if (rc != SQLITE_ROW || sqlite3_column_int(_select, 0) != static_cast<int>(Kind::Int)) return defaultValue;
    // A value damaged outside the game reads as the default rather than as a made-up number.
    if (sqlite3_column_type(_select, 1) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 v = sqlite3_column_int64(_select, 1);
    // Cast without this check, a stored 3000000000 would come out as -1294967296.
    if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    StatementScope scope{_select};
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    Check(rc, "read");
    if (rc != SQLITE_ROW || sqlite3_column_int(_select, 0) != static_cast<int>(Kind::Float)) return defaultValue;
    int type = sqlite3_column_type(_select, 2);
    // An integer is still a usable number. SQLite stores a NaN as NULL, so that reads back as the
    // default.
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return defaultValue;
    return static_cast<float>(sqlite3_column_double(_select, 2));
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    StatementScope scope{_select};
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    Check(rc, "read");
    if (rc != SQLITE_ROW || sqlite3_column_int(_select, 0) != static_cast<int>(Kind::String)) return defaultValue;
    const unsigned char* text = sqlite3_column_text(_select, 3);
    // Asked for after the text, so that it counts the bytes of that UTF-8 form; using it keeps
    // zero bytes inside the string.
    int size = sqlite3_column_bytes(_select, 3);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    // Outside a step the statement commits by itself; inside one it joins the open transaction,
    // unless an earlier failure has already doomed that.
    RefuseIfStepBroken();
    StatementScope scope{_upsert};
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::Int));
    sqlite3_bind_int64(_upsert, 3, value);
    Check(sqlite3_step(_upsert), "write");
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    RefuseIfStepBroken();
    StatementScope scope{_upsert};
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::Float));
    // Every float fits a double exactly, so GetFloat's cast back gives the same value.
    sqlite3_bind_double(_upsert, 4, value);
    Check(sqlite3_step(_upsert), "write");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    RefuseIfStepBroken();
    StatementScope scope{_upsert};
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(Kind::String));
    sqlite3_bind_text(_upsert, 5, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(_upsert), "write");
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    RefuseIfStepBroken();
    StatementScope scope{_delete};
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in DONE and is no error.
    Check(sqlite3_step(_delete), "delete");
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    RefuseIfStepBroken();
    Exec("DELETE FROM preferences");
}

void SqlitePreferenceStore::RefuseIfStepBroken() const {
    // The depth matters: the flag stays set after a broken step until the next outermost one
    // clears it, and single writes in between must still work.
    if (_stepDepth > 0 && _stepBroken) Fail("could not write", "an earlier write of the same step failed, so the step is undone");
}

void SqlitePreferenceStore::UndoStep() {
    // Autocommit is on only when no transaction is open; some errors, such as a full disk, can
    // make SQLite end it.
    if (sqlite3_get_autocommit(_db)) return; // SQLite has rolled it back itself
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A transaction left open would take every later write with it, uncommitted.
    if (!sqlite3_get_autocommit(_db)) ReportFailure("The preference store " + _file.string() + " could not undo a step: " + sqlite3_errmsg(_db));
}

// Runs `writes` so that its changes are kept or undone together. The outermost call opens a
// transaction, a nested one a savepoint within it, so an inner step can be undone alone while its
// changes last only once the outermost commits. The setters called by `writes` lock _mutex again
// on this thread, so it must be recursive.
void SqlitePreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // Other threads' writes wait until the step is kept or undone.
    std::lock_guard lock(_mutex);
    RefuseIfStepBroken();
    const bool outermost = _stepDepth == 0;
    if (outermost) {
        Exec("BEGIN IMMEDIATE");
        _stepBroken = false;
    } else {
        // Nested steps can share the name, because SQLite takes the most recent savepoint that
        // bears it.
        Exec("SAVEPOINT step");
    }
    // Raised only once the transaction or savepoint is open, so a failure to open it leaves the
    // depth right.
    ++_stepDepth;
    try {
        writes();
        RefuseIfStepBroken(); // a failed write that `writes` caught and went on from
    } catch (...) {
        --_stepDepth;
        // A failure of the store itself undoes the whole of the outermost step; anything else
        // thrown undoes this step alone.
        if (outermost) {
            UndoStep();
        } else if (!_stepBroken && sqlite3_exec(_db, "ROLLBACK TO step; RELEASE step", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The inner writes could not be taken back, and the outer commit would keep them, so
            // the whole step is given up.
            _stepBroken = true;
        }
        throw;
    }
    // Lowered before the release: if that fails, a depth still above 0 marks the enclosing step as
    // broken.
    --_stepDepth;
    if (!outermost) {
        Exec("RELEASE step");
        return;
    }
    char* err = nullptr;
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string cause = err ? err : sqlite3_errmsg(_db);
        sqlite3_free(err);
        // A failed COMMIT can leave the transaction open. The cause is copied first, as the
        // rollback would replace it.
        UndoStep();
        Fail("could not keep a step of writes", cause.c_str());
    }
}

} // namespace engine
