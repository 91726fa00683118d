// The debug panel's sample purchase buys the first gem pack like any purchase of the game.
#include "StoreFixture.h"

#include "services/debug/DebugOptions.h"

#include <algorithm>

namespace {

class DebugPurchaseOptionTest : public storetest::StoreFixture {};

TEST_F(DebugPurchaseOptionTest, TheSamplePurchaseBuysTheFirstGemPackAndARefusalIsSilent) {
    const auto options = varnok::DebugOptions::Options();
    auto row = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.name == "MakeSamplePurchase"; });
    ASSERT_NE(row, options.end());
    EXPECT_EQ(row->category, "IAP");
    row->action(); // no store controller yet: nothing happens

    storetest::TvkInAppPurchaseController* iap = StartedController();
    storetest::PurchaseRecorder recorder(*iap, false);
    row->action();
    Frames(60);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Started:gem_pack_1", "Ended:gem_pack_1"}));
    // Nothing in the game took the gems, so the store keeps the purchase for the next start.
    EXPECT_EQ(store->Receipts().Pending().size(), 1u);

    // Offline the store refuses; the option drops the reason without a word.
    connectivity->SetOverride(platform::NetworkReachability::NotReachable);
    log.Clear();
    row->action();
    Frames(30);
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_TRUE(log.exceptions.empty());
}

} // namespace
