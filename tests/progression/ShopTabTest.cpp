// The shop tab as a player meets it in the main menu: each tile's mode from the day's stocks
// and the store, its presses, the one refresh subscription while the tab is open, and the
// daily deals after a new day.
#include "support/ScreensFixture.h"

#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "data/config/ui/UiContentConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Text.h"
#include "platform/Connectivity.h"
#include "platform/StandInStore.h"
#include "platform/StoreReceiptTable.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/shop/ShopManager.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/shop/BulkPurchaseButton.h"
#include "progression/ui/shop/ChapterPackElement.h"
#include "progression/ui/shop/DailyDealElement.h"
#include "progression/ui/shop/GemsElement.h"
#include "progression/ui/shop/IAPCostElement.h"
#include "progression/ui/shop/ShopChapterPacksContentViewerElement.h"
#include "progression/ui/shop/ShopGroup.h"
#include "progression/ui/shop/ShopItemElement.h"
#include "progression/ui/shop/ShopTab.h"
#include "progression/ui/shop/ShopTileLook.h"
#include "services/ServiceTestSupport.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"
#include "progression/ui/shop/SupplyCrateElement.h"
#include "progression/ui/widgets/ItemIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace varnok;
using Mode = ShopItemElement::TileMode;

namespace {

class ShopTabTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        connectivity = std::make_shared<platform::InterfaceConnectivity>();
        connectivity->SetOverride(platform::NetworkReachability::NotReachable);
        platform::Connectivity::SetCurrent(connectivity);
        MidScreenMessage::SetPresenter([this](const std::string& m, float) { messages.push_back(m); });
        Boot({"ShopManager"});
        shop = ShopManager::Instance();
        ASSERT_NE(shop, nullptr);
        ui->OpenPanelWithName("MainMenuPanel");
        Frames(40);
        auto* panel = ui->gameObject()->GetComponentInChildren<MainMenuPanel>(true);
        ASSERT_NE(panel, nullptr);
        tabs = panel->TabManager();
        tab = dynamic_cast<ShopTab*>(tabs->_tabWindows[MainMenuTabManager::ShopTabIndex].Get());
        ASSERT_NE(tab, nullptr);
    }
    void TearDown() override {
        MidScreenMessage::SetPresenter(nullptr);
        platform::Connectivity::SetCurrent(nullptr);
        ScreensFixture::TearDown();
    }
    void OpenShop() {
        tabs->OpenShopTab();
        Frames(2);
    }
    ShopItemElement* Tile(const char* id) const {
        for (int g = 0; ShopGroup* group = tab->Group(g); ++g) {
            for (ShopItemElement* tile : group->ShopItems()) {
                if (tile->ItemId() == ItemId(id)) return tile;
            }
        }
        return nullptr;
    }
    std::vector<DailyDealElement*> Deals() const {
        std::vector<DailyDealElement*> out;
        for (int g = 0; ShopGroup* group = tab->Group(g); ++g) {
            for (ShopItemElement* tile : group->ShopItems()) {
                if (auto* d = dynamic_cast<DailyDealElement*>(tile)) out.push_back(d);
            }
        }
        return out;
    }
    static std::string Price(const ShopItemElement& tile) { return tile._priceIndicator->PriceText()->Value(); }
    static const GameConfiguration& Config() { return *GameConfiguration::Instance(); }
    int Currency(const char* type) { return PlayerDataController::Instance()->Inventory().Currencies().GetAmountUnsafe(ResourceType(type)); }

    std::shared_ptr<platform::InterfaceConnectivity> connectivity;
    std::vector<std::string> messages;
    ShopManager* shop = nullptr;
    MainMenuTabManager* tabs = nullptr;
    ShopTab* tab = nullptr;
};

} // namespace

TEST_F(ShopTabTest, TheGroupsAndTilesFollowTheShopConfiguration) {
    OpenShop();
    // Screen order: packs, deals, chest, crates, gems, gold; one tile per shown item.
    const std::vector<ShopGroupId> order = {ShopGroupId::ChapterPacks, ShopGroupId::DailyShop, ShopGroupId::LegendaryChest,
                                            ShopGroupId::SupplyCrates, ShopGroupId::Gems, ShopGroupId::Golds};
    for (size_t i = 0; i < order.size(); ++i) {
        ShopGroup* group = tab->Group(static_cast<int>(i));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->ShopGroupId(), order[i]);
        const auto& spec = Config().ShopConfiguration().GetSpecificationOfGroup(order[i]);
        EXPECT_EQ(group->_shopGroupTitle->Value(), spec.DisplayName);
        if (order[i] != ShopGroupId::DailyShop) EXPECT_EQ(group->ShopItems().size(), spec.ShopItems.size());
    }
    // The deals are made from the saved deals, one tile per slot, though the shop started after
    // the menu was built.
    EXPECT_EQ(Deals().size(), shop->GetDailyShopItems().size());
    EXPECT_FALSE(Deals().empty());

    // The tutorial's hooks: the first crate's button, and a scroll that reaches the crates.
    EXPECT_EQ(tab->GetSilverKeyUnlockedChestButton(), Tile("SupplyChest")->SelfButton());
    tab->SetShopScrollToChests();
    EXPECT_TRUE(tab->Scrolling());
    Frames(40);
    EXPECT_FALSE(tab->Scrolling());
    EXPECT_GT(tab->_scrolledContent->AnchoredPosition().y, 500.0f);
}

TEST_F(ShopTabTest, CoinAndChestTilesGoFromFreeToAdvertisementToPrice) {
    OpenShop();
    ShopItemElement* coins = Tile("CoinPack1"); // 1 free, 2 advertisements a day, 10 gems
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Mode(), Mode::DailyFree);
    EXPECT_EQ(coins->_nameText->Value(), "500");
    EXPECT_EQ(coins->_descriptionText->Value(), "Adds 500 Coins");
    EXPECT_TRUE(coins->_notificationDot->ActiveSelf());
    const int before = Currency("Coin");
    coins->SelfButton()->Press();
    Frames(2);
    // The free claim grants without the earnings popup and moves on to the advertisement.
    EXPECT_EQ(Currency("Coin"), before + 500);
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_EQ(coins->Mode(), Mode::Rewarded);
    // Two watched advertisements, each shown in the earnings popup; then the price.
    for (int i = 0; i < 2; ++i) {
        coins->SelfButton()->Press();
        Frames(150);
        EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup") << i;
        ui->CloseCurrentPopup();
        Frames(40);
    }
    EXPECT_EQ(Currency("Coin"), before + 1500);
    EXPECT_EQ(coins->Mode(), Mode::Price);
    EXPECT_FALSE(coins->_notificationDot->ActiveSelf());
    EXPECT_EQ(Price(*coins), "x10");

    // A pack only for gems: bought while they last, then "Cannot afford!".
    ShopItemElement* big = Tile("CoinPack6");
    ASSERT_EQ(big->Mode(), Mode::Price);
    const auto& cost = Config().ItemConfiguration().GetShopItemSpecification<PurchasableWithCurrencyItem>(ItemId("CoinPack6")).Cost;
    ASSERT_LT(Currency("Gem"), cost.Amount());
    big->SelfButton()->Press();
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot afford!"});

    // The legendary chest: one at its price, the bulk button with the discount's count.
    ShopItemElement* chest = Tile("LegendaryChest");
    EXPECT_EQ(chest->Mode(), Mode::Price);
    EXPECT_EQ(Price(*chest), "x280");
    auto* bulk = chest->gameObject()->GetComponentInChildren<BulkPurchaseButton>();
    ASSERT_NE(bulk, nullptr);
    EXPECT_EQ(bulk->_buyAmountText->Value(), "Open x10");
    EXPECT_EQ(bulk->_priceIndicator->PriceText()->Value(), "x2500");
}

TEST_F(ShopTabTest, StoreTilesSayWhyTheyCannotSell) {
    OpenShop();
    auto* gems = dynamic_cast<GemsElement*>(Tile("GemPack2"));
    auto* pack = dynamic_cast<ChapterPackElement*>(Tile("BeginnerPack"));
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(pack, nullptr);
    struct Case {
        platform::NetworkReachability network;
        const char* lock;
    };
    for (const Case& c : {Case{platform::NetworkReachability::NotReachable, "Check Your Internet Connection"},
                          Case{platform::NetworkReachability::ReachableViaLocalAreaNetwork, "Store Not Available, Come Back Later"}}) {
        SCOPED_TRACE(c.lock);
        connectivity->SetOverride(c.network);
        tab->RefreshTab();
        for (ShopItemElement* tile : {static_cast<ShopItemElement*>(gems), static_cast<ShopItemElement*>(pack)}) {
            EXPECT_EQ(tile->Mode(), Mode::Locked);
            EXPECT_EQ(tile->_lockText->Value(), c.lock);
            EXPECT_TRUE(tile->_lockLayer->ActiveSelf());
            EXPECT_FALSE(tile->SelfButton()->IsInteractable());
        }
        EXPECT_EQ(gems->_iapCost->_priceText->Value(), "Price: ???");
        EXPECT_EQ(pack->_iapCost->_priceText->Value(), "Price: ???");
        // The gem pack is still named under the cover.
        EXPECT_EQ(gems->_nameText->Value(), "200");
    }
}

TEST_F(ShopTabTest, OneRefreshSubscriptionWhileOpenAndNoneWhileClosed) {
    OpenShop();
    tabs->OpenMapTab();
    OpenShop();
    tabs->OpenShopTab(); // reselecting reopens the window
    const int opened = tab->RefreshCount();
    shop->AffordabilityRefreshRequired.Raise();
    EXPECT_EQ(tab->RefreshCount(), opened + 1);
    tabs->OpenMapTab();
    shop->AffordabilityRefreshRequired.Raise();
    EXPECT_EQ(tab->RefreshCount(), opened + 1);

    // A purchase elsewhere (a free claim) changes the open tab's tile at once.
    OpenShop();
    ShopItemElement* coins = Tile("CoinPack1");
    ASSERT_EQ(coins->Mode(), Mode::DailyFree);
    shop->BuyWithDailyFreeStock(ItemId("CoinPack1"));
    EXPECT_EQ(coins->Mode(), Mode::Rewarded);
}

TEST_F(ShopTabTest, DealTilesShowDiscountStockAndAnEmptySlotAfterANewDay) {
    OpenShop();
    std::vector<DailyShopItemData> deals = shop->GetDailyShopItems();
    ASSERT_GE(deals.size(), 3u);
    // A quarter off, none off, sold out.
    deals[0].Discount = 0.25f;
    deals[0].RemainingStock = 1;
    deals[1].Discount = 0.0f;
    deals[1].RemainingStock = 1;
    deals[2].RemainingStock = 0;
    PlayerDataController::Instance()->SetDailyShopStocks(deals);
    tab->RefreshTab();
    std::vector<DailyDealElement*> tiles = Deals();
    EXPECT_TRUE(tiles[0]->_discountLayer->ActiveSelf());
    EXPECT_EQ(tiles[0]->_discountText->Value(), "25%\nOFF");
    EXPECT_FALSE(tiles[1]->_discountLayer->ActiveSelf());
    EXPECT_EQ(tiles[2]->Mode(), Mode::OutOfStock);
    EXPECT_FALSE(tiles[2]->SelfButton()->IsInteractable());
    for (size_t i : {0u, 1u}) {
        if (tiles[i]->Mode() == Mode::Price) {
            const Resource cost = shop->GetDailyShopItemCost(deals[i].Slot);
            EXPECT_EQ(Price(*tiles[i]), "x" + std::to_string(cost.Amount()));
        }
    }

    // A new day drew one deal fewer: the refresh inside the shop's event shows that tile empty.
    const int lastSlot = deals.back().Slot;
    deals.pop_back();
    PlayerDataController::Instance()->SetDailyShopStocks(deals);
    shop->AffordabilityRefreshRequired.Raise();
    DailyDealElement* orphan = tiles.back();
    EXPECT_EQ(orphan->Slot(), lastSlot);
    EXPECT_EQ(orphan->Mode(), Mode::Empty);
    EXPECT_FALSE(orphan->_itemIndicator->gameObject()->ActiveSelf());
    EXPECT_FALSE(orphan->SelfButton()->IsInteractable());
    // Its press (a stale touch) changes nothing.
    const int gems = Currency("Gem");
    orphan->SelfButton()->Press();
    EXPECT_EQ(Currency("Gem"), gems);
}

// Each deal's picture says what it gives: a tower card its card, a gem pack its gems and an
// energy pack, which holds no gems, its energy (not "x0" gems).
TEST_F(ShopTabTest, DealTilesShowWhatEachDealGives) {
    struct Case {
        const char* shopItem;
        int count;
        std::string icon;
        const char* amount;
    };
    const auto& resources = Config().UiContentConfiguration();
    const auto& items = Config().ItemConfiguration();
    const std::string mortarCard = items.GetSpecificationOfItem(items.GetShopItemSpecification(ItemId("MortarTowerT1Shop")).ItemContents.front().ItemId).Icon;
    const std::vector<Case> cases = {
        {"GemPack30", 1, resources.GetResourceUIData(ResourceType::Gem).Icon, "x30"},
        {"GemsEnergyPack", 1, resources.GetResourceUIData(ResourceType::Energy).Icon, "x12"},
        {"MortarTowerT1Shop", 2, mortarCard, "x2"},
    };
    std::vector<DailyShopItemData> deals;
    for (size_t i = 0; i < cases.size(); ++i) deals.emplace_back(ItemAndCount(ItemId(cases[i].shopItem), cases[i].count), 0.0f, 1, static_cast<int>(i));
    PlayerDataController::Instance()->SetDailyShopStocks(deals);
    OpenShop();
    std::vector<DailyDealElement*> tiles = Deals();
    ASSERT_GE(tiles.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].shopItem);
        tiles[i]->SetSlot(static_cast<int>(i));
        const ItemIndicator& shown = *tiles[i]->_itemIndicator;
        EXPECT_EQ(shown._rewardIcon->Sprite(), cases[i].icon);
        EXPECT_EQ(shown._rewardAmountText->Value(), cases[i].amount);
    }
}

TEST_F(ShopTabTest, ACrateOpensWithAKeyForTheTutorialAndThePackViewerWraps) {
    OpenShop();
    auto* crate = dynamic_cast<SupplyCrateElement*>(Tile("SupplyChest"));
    ASSERT_NE(crate, nullptr);
    int opened = 0;
    engine::ScopedConnection tutorial = SupplyCrateElement::OpenedForTutorial.Subscribe([&] { ++opened; });
    const int keys = PlayerDataController::Instance()->GetPlayerData().Inventory.GetItemAmount(ItemId("SilverKey"));
    EXPECT_EQ(Price(*crate), std::to_string(keys) + "/1");
    EXPECT_TRUE(crate->Shining());
    crate->SelfButton()->Press();
    Frames(2);
    EXPECT_EQ(opened, keys > 0 ? 1 : 0);
    EXPECT_EQ(CurrentPopupKey(), keys > 0 ? "EarningsDisplayPopup" : "");

    // Packs of chapters not reached are hidden; the viewer starts at the first.
    ShopChapterPacksContentViewerElement* viewer =
        static_cast<ChapterPacksShopGroup*>(tab->Group(0))->_viewer.Get();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CurrentlySelectedPackIndex(), 0);
    EXPECT_FLOAT_EQ(viewer->Pack(0)->Alpha(), 1.0f);
    EXPECT_FALSE(viewer->_previousPackButton->gameObject()->ActiveSelf());
    const bool forestReached = viewer->Pack(1)->IsUnlocked();
    EXPECT_EQ(viewer->_nextPackButton->gameObject()->ActiveSelf(), forestReached);
    viewer->OnPreviousPackButtonClicked(); // wraps to the last
    EXPECT_EQ(viewer->CurrentlySelectedPackIndex(), viewer->PackCount() - 1);
    viewer->OnNextPackButtonClicked(); // a switch still running ends first
    EXPECT_EQ(viewer->CurrentlySelectedPackIndex(), 0);
    Frames(20);
    EXPECT_FALSE(viewer->Switching());
    EXPECT_FLOAT_EQ(viewer->Pack(0)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(viewer->Pack(viewer->PackCount() - 1)->Alpha(), 0.0f);
}

// An owned pack wears its "Purchased" stamp at a slant in the band between its contents and its
// price: whatever the pack holds (up to five tiles), the stamp, turned, covers none of them, nor
// the price, and the viewer's arrows beside it cover no tile either.
TEST_F(ShopTabTest, AnOwnedPacksStampLeavesItsContentsAndPriceInView) {
    OpenShop();
    // Locked packs are laid out as they will be once their chapter is reached.
    for (ShopItemElement* tile : tab->Group(0)->ShopItems()) tile->gameObject()->SetActive(true);
    engine::ui::UISystem::Get().UpdateLayout();
    auto rectOf = [](const engine::Object* o) { return o->GetComponent<engine::ui::RectTransform>()->ScreenRect(); };
    auto overlaps = [](const engine::ui::UIRect& a, const engine::ui::UIRect& b) { return !a.Intersect(b).Empty(); };
    ShopChapterPacksContentViewerElement* viewer = static_cast<ChapterPacksShopGroup*>(tab->Group(0))->_viewer.Get();
    ASSERT_NE(viewer, nullptr);
    const engine::ui::UIRect arrows[] = {rectOf(viewer->_previousPackButton->gameObject()), rectOf(viewer->_nextPackButton->gameObject())};
    int packs = 0;
    for (ShopItemElement* tile : tab->Group(0)->ShopItems()) {
        auto* pack = dynamic_cast<ChapterPackElement*>(tile);
        ASSERT_NE(pack, nullptr);
        SCOPED_TRACE(pack->ItemId().ToString());
        ++packs;
        engine::Object* stamp = pack->_alreadyPurchasedLayer.Get();
        ASSERT_NE(stamp, nullptr);
        // The stamp's corners turned about its pivot, and the box around them.
        const engine::ui::UIRect flat = rectOf(stamp);
        auto* rt = stamp->GetComponent<engine::ui::RectTransform>();
        const glm::vec2 pivot = flat.min + flat.Size() * rt->Pivot();
        const float turn = glm::radians(stamp->transform().LocalEulerAngles().z);
        EXPECT_NEAR(glm::degrees(turn), 8.0f, 0.01f);
        engine::ui::UIRect turned{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec2 corner : {flat.min, flat.max, glm::vec2(flat.min.x, flat.max.y), glm::vec2(flat.max.x, flat.min.y)}) {
            const glm::vec2 d = corner - pivot;
            const glm::vec2 p = pivot + glm::vec2(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn));
            turned.min = glm::min(turned.min, p);
            turned.max = glm::max(turned.max, p);
        }
        EXPECT_FALSE(overlaps(turned, rectOf(pack->SelfButton()->gameObject())));
        const auto& contents = pack->_contentParent->transform().Children();
        EXPECT_GE(contents.size(), 2u);
        for (const engine::Transform* content : contents) {
            const engine::ui::UIRect r = rectOf(content->gameObject());
            EXPECT_FALSE(overlaps(turned, r));
            for (const engine::ui::UIRect& arrow : arrows) EXPECT_FALSE(overlaps(arrow, r));
        }
    }
    EXPECT_EQ(packs, 5);
}

// A pack the store says is owned: stamped, its price still shown but on a muted face, and its
// button no longer pressable; a pack not bought keeps its pressable price (the viewer's fade,
// which hides the packs not in view, aside).
TEST_F(ShopTabTest, AnOwnedPackIsStampedAndItsPriceCannotBePressed) {
    servicetest::TempFolder folder{"shop-tab-store"};
    auto receipts = std::make_shared<platform::StoreReceiptTable>(folder.Path() / platform::StoreReceiptTable::FileName);
    receipts->MarkComplete(receipts->AddPending("starter_pack", 1798761600));
    auto script = platform::StandInStore::Script::LoadOrDefault();
    script.initializeDelaySeconds = 0.0f;
    platform::StoreService::SetCurrent(std::make_shared<platform::StandInStore>(script, receipts));
    connectivity->SetOverride(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_NE(TvkInAppPurchaseController::Instance(), nullptr);
    TvkInAppPurchaseController::Instance()->Initialize();
    Frames(10);
    ASSERT_TRUE(shop->IsInAppPurchaseAvailable());
    OpenShop();
    auto* owned = dynamic_cast<ChapterPackElement*>(Tile("BeginnerPack"));
    auto* other = dynamic_cast<ChapterPackElement*>(Tile("ChapterPackForest"));
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(other, nullptr);
    auto face = [](ShopItemElement* tile) { return tile->_priceLayer->GetComponent<engine::ui::Image>()->Color(); };
    EXPECT_EQ(owned->Mode(), Mode::Owned);
    EXPECT_TRUE(owned->_alreadyPurchasedLayer->ActiveSelf());
    EXPECT_TRUE(owned->_priceLayer->ActiveSelf());
    EXPECT_EQ(owned->_iapCost->_priceText->Value(), "2.99 USD");
    EXPECT_FALSE(owned->SelfButton()->Interactable());
    EXPECT_EQ(other->Mode(), Mode::Price);
    EXPECT_FALSE(other->_alreadyPurchasedLayer->ActiveSelf());
    EXPECT_TRUE(other->SelfButton()->Interactable());
    EXPECT_NE(face(owned), face(other));
    EXPECT_EQ(face(other), ShopTileLook::PriceFace(true));
    platform::StoreService::SetCurrent(nullptr);
}
