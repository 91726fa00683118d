#include "ShopFixture.h"

#include "core/gamesystem/GameSystemManager.h"
#include "platform/Connectivity.h"
#include "platform/PurchaseConfirmationPresenter.h"
#include "platform/StandInStore.h"
#include "platform/StoreReceiptTable.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"

using namespace varnok;
using progressiontest::ShopTest;

namespace {

// The shop and the stand-in store: online, a player who confirms every purchase, receipts in
// a folder of the test.
class ShopStoreTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        connectivity = std::make_shared<platform::InterfaceConnectivity>();
        connectivity->SetOverride(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::Connectivity::SetCurrent(connectivity);
        presenter = std::make_shared<platform::ScriptedPurchasePresenter>();
        platform::PurchaseConfirmationPresenter::SetCurrent(presenter);
        auto script = platform::StandInStore::Script::LoadOrDefault();
        // Kept short because StartStore gives the store no more than ten frames to become
        // available.
        script.initializeDelaySeconds = 0.1f;
        store = std::make_shared<platform::StandInStore>(
            script, std::make_shared<platform::StoreReceiptTable>(folder.Path() / platform::StoreReceiptTable::FileName));
        platform::StoreService::SetCurrent(store);
    }
    void TearDown() override {
        // The current connectivity outlives the fixture unless it is reset, and the next test
        // would inherit this one's override.
        platform::Connectivity::SetCurrent(nullptr);
        ShopTest::TearDown();
    }
    // Needs StartShop first, as it asks `shop` whether the store is ready.
    void StartStore() {
        TvkInAppPurchaseController::Instance()->Initialize();
        Frames(10);
        ASSERT_TRUE(shop->IsInAppPurchaseAvailable());
    }
    const PurchasableWithIAPItem& Pack(const char* id) const {
        return Config().ItemConfiguration->GetShopItemSpecification<PurchasableWithIAPItem>(ItemId(id));
    }

    servicetest::TempFolder folder{"shop-store"};
    std::shared_ptr<platform::InterfaceConnectivity> connectivity;
    std::shared_ptr<platform::ScriptedPurchasePresenter> presenter;
};

TEST_F(ShopStoreTest, AStorePurchaseIsGrantedOnceRecordedAndCompletedWithTheStore) {
    StartShop();
    StartStore();
    EXPECT_EQ(shop->GetIapProductPrice(TvkInAppPurchaseProductId::GemPack1), std::optional<std::string>("0.99 USD"));
    EXPECT_FALSE(shop->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ForestPack));
    EXPECT_TRUE(shop->IsInternetAvailable());

    shop->TryBuyShopItemWithIAP(ItemId("GemPack1"), Pack("GemPack1"));
    // The request returns while the purchase is still running: the process is active and the gems
    // are unchanged. They arrive during the frames that follow, 20 + 80 = 100.
    EXPECT_TRUE(shop->IsThereAnActiveInAppPurchaseProcess());
    EXPECT_EQ(Gems(), 20);
    Frames(10);
    EXPECT_FALSE(shop->IsThereAnActiveInAppPurchaseProcess());
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId("GemPack1")), 1);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(affordability, 1);
    // No pending receipt is left, so the store was told that the purchase is complete and has no
    // reason to deliver it again.
    EXPECT_TRUE(store->Receipts().Pending().empty());
    EXPECT_EQ(Saved()->Inventory.Currencies()[ResourceType::Gem], 100);

    // A chapter pack is bought once.
    shop->TryBuyShopItemWithIAP(ItemId("ChapterPackForest"), Pack("ChapterPackForest"));
    Frames(10);
    // The same question about this product was answered with false before the purchase.
    EXPECT_TRUE(shop->CheckIfNonConsumableProductIsOwned(TvkInAppPurchaseProductId::ForestPack));
}

TEST_F(ShopStoreTest, ASecondRequestWaitsAndRefusalsAndFailuresAreToldToThePlayer) {
    StartShop();
    StartStore();
    presenter->answer = false; // the confirmation stays open
    shop->TryBuyShopItemWithIAP(ItemId("GemPack2"), Pack("GemPack2"));
    ASSERT_TRUE(presenter->open);
    // The first confirmation is still open, so this request is turned away with a message;
    // `opened` stays at 1, as no second confirmation appears.
    shop->TryBuyShopItemWithIAP(ItemId("GemPack3"), Pack("GemPack3"));
    EXPECT_EQ(messages, std::vector<std::string>{"Please wait for current purchase process to end"});
    EXPECT_EQ(messageSizes, std::vector<float>{25.0f});
    EXPECT_EQ(presenter->opened, 1);

    // The player cancels: the shop is free again and says the purchase failed.
    presenter->buy = false;
    // The choice to cancel is made before the presenter is allowed to answer, so the answer
    // carries it.
    presenter->answer = true;
    Frames(5);
    EXPECT_FALSE(shop->IsThereAnActiveInAppPurchaseProcess());
    EXPECT_EQ(messages.back(), "Purchase Failed with unknown error");
    EXPECT_EQ(Gems(), 20);
    EXPECT_TRUE(granted.empty());

    // Without a network the request is refused before a process begins, which leaves the shop free
    // for the next one.
    connectivity->SetOverride(platform::NetworkReachability::NotReachable);
    shop->TryBuyShopItemWithIAP(ItemId("GemPack2"), Pack("GemPack2"));
    EXPECT_EQ(messages.back(), "Internet not available for purchase");
    EXPECT_FALSE(shop->IsThereAnActiveInAppPurchaseProcess());

    // An item of another kind is only logged.
    const size_t shown = messages.size();
    // The id passed decides, not the specification beside it, which is a valid gem pack. The
    // network is still off, yet no message about it appears, so the kind of item is checked first.
    shop->TryBuyShopItemWithIAP(ItemId::ShopCoinPack1, Pack("GemPack2"));
    EXPECT_TRUE(TvkLogged("Item CoinPack1 is not a purchasable with iap item"));
    EXPECT_EQ(messages.size(), shown);
}

TEST_F(ShopStoreTest, APaidProductThatNoShopItemSellsStaysWithTheStore) {
    // Both gem-pack-3 and gem-pack-4 tiles sell the 450-gem product; nothing sells gem_pack_4.
    EditShopItem<PurchasableWithIAPItem>(ItemId("GemPack4")).ProductId =
        std::make_shared<TvkInAppPurchaseProductId>(TvkInAppPurchaseProductId::GemPack3);
    StartShop();
    StartStore();
    std::string error;
    // Bought through the controller directly, as no tile is left that could start a purchase of
    // this product. The shop still reports the process as active.
    ASSERT_TRUE(TvkInAppPurchaseController::Instance()->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack4, error));
    EXPECT_TRUE(shop->IsThereAnActiveInAppPurchaseProcess());
    Frames(10);
    EXPECT_FALSE(shop->IsThereAnActiveInAppPurchaseProcess());
    EXPECT_EQ(Gems(), 20);
    // The receipt stays pending because nothing was granted. Completing it would close a paid
    // purchase for which the player received nothing.
    EXPECT_EQ(store->Receipts().Pending().size(), 1u);
    EXPECT_TRUE(TvkLogged("No shop item sells the store product gem_pack_4; nothing was granted and the store keeps the purchase."));
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Warning, "Nothing in the game granted the purchase of"), 1);
}

TEST_F(ShopStoreTest, AShopStartedAgainWithItsSceneGrantsAStorePurchaseOnce) {
    // The shop is launched as a system of the scene, not as one that is always on, so that the
    // shutdowns and starts below replace it. StartShop is bypassed, and the event counters are not
    // connected here.
    Launch({}, {"ShopManager"});
    for (int entered = 0; entered < 3; ++entered) {
        GameSystemManager::ShutdownCurrentSceneSystems();
        GameSystemManager::StartCurrentSceneSystems();
    }
    shop = ShopManager::Instance();
    TvkInAppPurchaseController::Instance()->Initialize();
    Frames(10);
    // The store answers in the very frame of the switch, before the old shops are gone.
    GameSystemManager::ShutdownCurrentSceneSystems();
    GameSystemManager::StartCurrentSceneSystems();
    platform::StoreProduct bought;
    bought.definition.id = TvkInAppPurchaseController::ProductNameForStore("gem_pack_1");
    // Called directly, with no frame run since the switch. An earlier shop that still listened
    // would grant the pack too: two grants would make 20 + 160 = 180 gems and a buy count of 2.
    EXPECT_EQ(TvkInAppPurchaseController::Instance()->ProcessPurchase(bought), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(PlayerData().GetShopItemBuyCount(ItemId("GemPack1")), 1);
}

// The store's sheet names each product as the shop tile that sells it and tells what the tile
// gives: the beginner pack is not a "Starter Pack" there, nor 450 gems "1,200 gems".
TEST_F(ShopStoreTest, TheStoreSheetNamesAndDescribesEachProductAsItsShopTileDoes) {
    StartShop();
    StartStore();
    const auto& products = TvkInAppPurchaseController::Instance()->AllProducts();
    // Also keeps the loop below from passing on an empty list.
    ASSERT_EQ(products.size(), 11u);
    for (const auto& [productId, information] : products) {
        SCOPED_TRACE(productId.ToString());
        const ItemId& itemId = Config().ItemConfiguration->GetItemIdOfIapProductWithProductId(productId);
        const ShopItemSpecification& tile = Config().ItemConfiguration->GetShopItemSpecification(itemId);
        EXPECT_EQ(information.MetadataLocalizedTitle, tile.DisplayName);
        // rfind with position 0 tests for a prefix: the store's text has to begin with the tile's
        // description and may go on after it.
        EXPECT_EQ(information.MetadataLocalizedDescription.rfind(tile.Description, 0), 0u) << information.MetadataLocalizedDescription;
    }
    // The product's identifier and its shown name differ here, so a title derived from the
    // identifier would fail.
    EXPECT_EQ(TvkInAppPurchaseController::Instance()->FindProductInformation(&TvkInAppPurchaseProductId::StarterPack)->MetadataLocalizedTitle,
              "Beginner Pack");
}

} // namespace
