/*
 * Checks two kinds of store data that must not lose information: prices, which keep their listed
 * decimals, and receipts, which outlive the object that wrote them. A receipt starts as pending
 * and is then marked complete, and a new table on the same file has to see both states. The
 * receipt tests work in a temporary folder that is removed afterwards.
 */
#include "platform/StoreReceiptTable.h"
#include "platform/StoreService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platformtest {

TEST(StorePriceTest, PricesKeepTheDigitsTheStoreListed) {
    // Digits after the point are kept, so "5.00" does not become "5"; extra zeros in front are
    // dropped, so "099.90" reads "99.90".
    const std::pair<const char*, const char*> good[] = {
        {"4.99", "4.99"}, {"5.00", "5.00"}, {"0.05", "0.05"}, {"12", "12"}, {"0.5", "0.5"}, {"099.90", "99.90"}, {"0", "0"},
    };
    for (auto [text, shown] : good) {
        auto p = platform::StorePrice::Parse(text);
        ASSERT_TRUE(p) << text;
        EXPECT_EQ(p->ToString(), shown) << text;
    }
    // A point needs digits on both sides. Signs, spaces, exponents, commas and a 19 digit number
    // are refused instead of being read in part.
    for (const char* bad : {"", ".", "4.", ".99", "4,99", "-1", "1e3", "4.9.9", " 4.99", "$4.99", "1234567890123456789"}) {
        EXPECT_FALSE(platform::StorePrice::Parse(bad)) << bad;
    }
}

class StoreReceiptTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("varnok-receipts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(StoreReceiptTableTest, PurchasesOutliveTheTableAndKeepTheirState) {
    const auto file = folder / "store.sqlite3";
    std::string first, second;
    {
        platform::StoreReceiptTable table(file);
        first = table.AddPending("gem_pack_1", 100);
        // Quotes and SQL words in a product id must be stored as plain text: the same id is read
        // back unchanged below.
        second = table.AddPending("o'brien\"; DROP TABLE store_transactions; --", 101);
        table.MarkComplete(first);
        EXPECT_NE(first, second);
    }
    // The first table was closed at the end of its scope, so these rows come from the file.
    platform::StoreReceiptTable reopened(file);
    const auto all = reopened.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].complete);
    EXPECT_EQ(all[0].productId, "gem_pack_1");
    EXPECT_EQ(all[1].productId, "o'brien\"; DROP TABLE store_transactions; --");
    const auto pending = reopened.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].transactionId, second);
    EXPECT_EQ(pending[0].purchasedAt, 101);
    EXPECT_TRUE(reopened.HasCompletedPurchaseOf("gem_pack_1"));
    EXPECT_FALSE(reopened.HasCompletedPurchaseOf("gem_pack_2"));
    // This purchase is still pending, and pending ones do not count as completed.
    EXPECT_FALSE(reopened.HasCompletedPurchaseOf("o'brien\"; DROP TABLE store_transactions; --"));
}

TEST_F(StoreReceiptTableTest, AFileThatIsNoDatabaseIsAClearErrorAndIsLeftAlone) {
    const auto file = folder / "store.sqlite3";
    std::ofstream(file) << "these are not receipts, but they are somebody's";
    try {
        platform::StoreReceiptTable table(file);
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // Read again after the error, to show that the failed opening left the content as it was.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "these are not receipts, but they are somebody's");
}

} // namespace platformtest
