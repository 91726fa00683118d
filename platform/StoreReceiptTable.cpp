/*
 * Keeps purchases as rows of one SQLite table, inserted as 'pending' and later turned 'complete'
 * by transaction id. The constructor opens or creates the database and its table; AddPending then
 * returns the id that MarkComplete needs, and the readers query the rows back. All calls share the
 * one connection, and SQLite errors come out as std::runtime_error. Ids are bound as parameters
 * rather than pasted into the SQL.
 */
#include "platform/StoreReceiptTable.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace platform {

namespace {
// Finalizes its statement on every way out, including when Fail throws. sqlite3_finalize accepts
// null, so a failed prepare is covered too.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// Puts sixteen hex digits of a random 64-bit number after the prefix: 255 becomes
// "VK.00000000000000ff". A repeated id would break the primary key and make the insert fail.
std::string NewTransactionId() {
    static std::mt19937_64 rng{std::random_device{}()};
    char buf[32];
    std::snprintf(buf, sizeof buf, "VK.%016llx", static_cast<unsigned long long>(rng()));
    return buf;
}
} // namespace

StoreReceiptTable::StoreReceiptTable(const std::filesystem::path& file) : _file(file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    if (!file.empty() && file.has_parent_path()) {
        // A failure here is not reported by itself: if the folder is still missing, the open below
        // fails and throws.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (sqlite3_open_v2(name.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, so the message is read
        // from it first and the handle closed after.
        std::string msg = _db ? sqlite3_errmsg(_db) : "out of memory";
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("Cannot open the store's receipts " + name + ": " + msg);
    }
    sqlite3_busy_timeout(_db, 2000);
    try {
        Exec("PRAGMA journal_mode=DELETE");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS store_transactions (transaction_id TEXT PRIMARY KEY NOT NULL, "
             "product_id TEXT NOT NULL, state TEXT NOT NULL CHECK (state IN ('pending', 'complete')), "
             "purchased_at INTEGER NOT NULL)");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connection is closed
        // here.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

StoreReceiptTable::~StoreReceiptTable() {
    if (_db) sqlite3_close(_db);
}

void StoreReceiptTable::Fail(const char* what) const {
    throw std::runtime_error(std::string("The store's receipts: ") + what + " failed: " + sqlite3_errmsg(_db));
}

void StoreReceiptTable::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before SQLite's buffer is freed, since the exception outlives it.
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("Cannot set up the store's receipts " + _file.string() + ": " + msg);
    }
}

std::string StoreReceiptTable::AddPending(const std::string& productId, int64_t purchasedAt) {
    Statement st;
    if (sqlite3_prepare_v2(_db, "INSERT INTO store_transactions (transaction_id, product_id, state, purchased_at) "
                                "VALUES (?1, ?2, 'pending', ?3)", -1, &st.s, nullptr) != SQLITE_OK) {
        Fail("recording a purchase");
    }
    const std::string id = NewTransactionId();
    sqlite3_bind_text(st.s, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.s, 2, productId.c_str(), static_cast<int>(productId.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st.s, 3, purchasedAt);
    if (sqlite3_step(st.s) != SQLITE_DONE) Fail("recording a purchase");
    return id;
}

void StoreReceiptTable::MarkComplete(const std::string& transactionId) {
    Statement st;
    if (sqlite3_prepare_v2(_db, "UPDATE store_transactions SET state = 'complete' WHERE transaction_id = ?1", -1, &st.s,
                           nullptr) != SQLITE_OK) {
        Fail("completing a purchase");
    }
    sqlite3_bind_text(st.s, 1, transactionId.c_str(), static_cast<int>(transactionId.size()), SQLITE_TRANSIENT);
    // An id with no row also ends in SQLITE_DONE: nothing changes and no error is raised.
    if (sqlite3_step(st.s) != SQLITE_DONE) Fail("completing a purchase");
}

// Columns are read by position, so a query passed here must select id, product, state and time in
// that order.
std::vector<StoreReceiptTable::Transaction> StoreReceiptTable::Select(const char* sql) const {
    Statement st;
    if (sqlite3_prepare_v2(_db, sql, -1, &st.s, nullptr) != SQLITE_OK) Fail("reading");
    std::vector<Transaction> out;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Transaction t;
        t.transactionId = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        t.productId = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
        t.complete = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2))) == "complete";
        t.purchasedAt = sqlite3_column_int64(st.s, 3);
        out.push_back(std::move(t));
    }
    if (rc != SQLITE_DONE) Fail("reading");
    return out;
}

// Oldest first; rowid settles the order of purchases made in the same second.
std::vector<StoreReceiptTable::Transaction> StoreReceiptTable::Pending() const {
    return Select("SELECT transaction_id, product_id, state, purchased_at FROM store_transactions "
                  "WHERE state = 'pending' ORDER BY purchased_at, rowid");
}

std::vector<StoreReceiptTable::Transaction> StoreReceiptTable::All() const {
    return Select("SELECT transaction_id, product_id, state, purchased_at FROM store_transactions ORDER BY purchased_at, rowid");
}

bool StoreReceiptTable::HasCompletedPurchaseOf(const std::string& productId) const {
    Statement st;
    if (sqlite3_prepare_v2(_db, "SELECT 1 FROM store_transactions WHERE product_id = ?1 AND state = 'complete' LIMIT 1", -1,
                           &st.s, nullptr) != SQLITE_OK) {
        Fail("reading");
    }
    sqlite3_bind_text(st.s, 1, productId.c_str(), static_cast<int>(productId.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st.s);
    // A row means yes and done means no; anything else is an error and must not pass for "not
    // bought".
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading");
    return rc == SQLITE_ROW;
}

} // namespace platform
