#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

// The store's own record of purchases, in a database file of its own beside the
// preferences: clearing the preferences neither forgets a bought pack nor loses a purchase
// that was paid for but not yet handed over. Every write is committed and synced before it
// returns.
class StoreReceiptTable {
public:
    struct Transaction {
        std::string transactionId;
        std::string productId;
        bool complete = false;
        int64_t purchasedAt = 0; // unix seconds
    };

    static constexpr const char* FileName = "store.sqlite3";

    // An empty path keeps the table in memory. Throws std::runtime_error when the file
    // cannot be opened or is not a receipt table.
    explicit StoreReceiptTable(const std::filesystem::path& file);
    ~StoreReceiptTable();
    StoreReceiptTable(const StoreReceiptTable&) = delete;
    StoreReceiptTable& operator=(const StoreReceiptTable&) = delete;

    // Records a paid purchase that the game has not confirmed yet; returns its transaction id.
    std::string AddPending(const std::string& productId, int64_t purchasedAt);
    void MarkComplete(const std::string& transactionId);
    std::vector<Transaction> Pending() const;
    std::vector<Transaction> All() const;
    bool HasCompletedPurchaseOf(const std::string& productId) const;

private:
    std::vector<Transaction> Select(const char* sql) const;
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
};

} // namespace platform
