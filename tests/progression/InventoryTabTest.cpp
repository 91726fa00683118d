// The inventory tab: the reserve's two orders and the saved choice, the locked kinds, the deck
// strip changed through the deck rules by touches on the cards, and the cards' upgrade looks.
#include "InventoryFixture.h"

#include "battle/deck/DeckManager.h"
#include "engine/ui/Slider.h"
#include "progression/ui/inventory/BlueprintsInventoryDisplayManager.h"
#include "progression/ui/inventory/InventoryItemPool.h"
#include "progression/ui/inventory/InventorySortButton.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionAreaControllerElement.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionElement.h"
#include "progression/ui/inventory/ItemListHelper.h"
#include "progression/ui/inventory/LockedTowerCard.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/upgrade/TowerUpgradePopup.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varnok;

namespace {

class InventoryTabTest : public menutest::InventoryFixture {
protected:
    std::vector<uint64_t> ReserveIds() const {
        std::vector<uint64_t> ids;
        for (const auto& c : tab->Reserve()->OwnedTowerCards()) ids.push_back(c->ItemInstanceId());
        return ids;
    }
    OwnedTowerCard* ReserveCard(uint64_t id) const {
        for (const auto& c : tab->Reserve()->OwnedTowerCards()) {
            if (c->ItemInstanceId() == id) return c.Get();
        }
        return nullptr;
    }
    std::vector<uint64_t> DeckPlaces() const {
        std::vector<uint64_t> ids;
        for (const auto& p : tab->DeckStrip()->Places()) ids.push_back(p->IsFilled() ? p->ItemInstanceId() : 0);
        return ids;
    }
    // Opens the card's menu by a touch and waits for it to slide out.
    void OpenMenu(OwnedTowerCard* card) {
        ScrollIntoView(tab->_scrollView.Get(), card->gameObject());
        Tap(card);
        Frames(20);
        ASSERT_TRUE(card->IsMenuOpen());
    }
};

} // namespace

TEST_F(InventoryTabTest, SortOrdersAreStableAndCompareIdsByteByByte) {
    Boot({"UpgradeManager"});
    ClearCollection();
    // Inventory order: a, b, c, d, e, f.
    const uint64_t a = AddCard("MachineGunTowerT1", 3);
    const uint64_t b = AddCard("RocketTowerT2", 3);
    const uint64_t c = AddCard("MachineGunTowerT1", 5);
    const uint64_t d = AddCard("MortarTowerT2", 3);
    const uint64_t e = AddCard("MachineGunTowerT1", 3);
    const uint64_t f = AddCard("CatapultTowerT4", 1);
    auto ids = [](const ItemListHelper::ItemList& list) {
        std::vector<uint64_t> out;
        for (auto* i : list) out.push_back(i->InstanceId());
        return out;
    };
    struct Case {
        void (*sort)(ItemListHelper::ItemList&);
        std::vector<uint64_t> expected;
    };
    // By level: level 5 first whatever its tier; among level 3 the Good tier first, "RocketTowerT2"
    // before "MortarTowerT2"; the two equal machine guns keep their order.
    // By rarity: tier, then id descending, then level: the level-5 machine gun before its level-3 copies.
    const Case cases[] = {
        {&ItemListHelper::SortByLevel, {c, b, d, a, e, f}},
        {&ItemListHelper::SortByRarity, {f, b, d, c, a, e}},
    };
    for (const Case& t : cases) {
        ItemListHelper::ItemList list = Player().Inventory().GetOwnedTowerItems();
        t.sort(list);
        EXPECT_EQ(ids(list), t.expected);
    }
}

TEST_F(InventoryTabTest, TheSortButtonSwitchesSavesAndReSortsAtOnce) {
    Boot({"UpgradeManager"});
    ClearCollection();
    const uint64_t deckCard = AddCard("CatapultTowerT1", 1);
    Player().SetDeckSlot(0, deckCard);
    const uint64_t low = AddCard("RocketTowerT2", 2);
    const uint64_t high = AddCard("MortarTowerT1", 6);
    OpenInventory();
    InventorySortButton* sort = tab->Reserve()->_inventorySortButton.Get();
    EXPECT_EQ(TextOf(sort->_currentOptionText), "ByLevel");
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{high, low}));

    ScrollIntoView(tab->_scrollView.Get(), sort->gameObject());
    Tap(sort);
    EXPECT_EQ(TextOf(sort->_currentOptionText), "ByQuality");
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{low, high}));
    EXPECT_EQ(Player().GetInventorySortOption(), InventorySortOption::ByQuality);

    // The choice survives a restart.
    Restart({"UpgradeManager"});
    OpenInventory();
    sort = tab->Reserve()->_inventorySortButton.Get();
    EXPECT_EQ(TextOf(sort->_currentOptionText), "ByQuality");
    ScrollIntoView(tab->_scrollView.Get(), sort->gameObject());
    Tap(sort);
    EXPECT_EQ(TextOf(sort->_currentOptionText), "ByLevel");

    // A saved value that is no known order reads as ByLevel, and the reserve still fills.
    Player().SetInventorySortOption(static_cast<InventorySortOption>(7));
    Restart({"UpgradeManager"});
    OpenInventory();
    EXPECT_EQ(tab->Reserve()->_inventorySortButton->CurrentOption(), InventorySortOption::ByLevel);
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{high, low}));
}

TEST_F(InventoryTabTest, KindsOwnedInNoTierShowOneLockedCardWithTheirChapter) {
    Boot({"UpgradeManager"});
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("MachineGunTowerT1"));
    OpenInventory();
    const auto& towers = Config().ItemConfiguration().TowerItemSpecifications();
    size_t kinds = 0;
    for (const auto& t : towers) kinds += t->Tier == ItemTier::Normal;
    ASSERT_EQ(tab->Reserve()->LockedTowerCards().size(), kinds - 1);
    // The first locked card is the configuration's first kind, the catapult.
    EXPECT_EQ(TextOf(tab->Reserve()->LockedTowerCards().front()->_chapterText), "Chapter 0");
    bool foundTesla = false;
    for (const auto& l : tab->Reserve()->LockedTowerCards()) foundTesla |= TextOf(l->_chapterText) == "Chapter 4";
    EXPECT_TRUE(foundTesla);

    // Owning any tier of a kind removes its locked card.
    AddCard("CatapultTowerT3");
    Reopen();
    EXPECT_EQ(tab->Reserve()->LockedTowerCards().size(), kinds - 2);
}

TEST_F(InventoryTabTest, TouchesOnCardsChangeTheDeckThroughItsRules) {
    Boot({"UpgradeManager"});
    ClearCollection();
    const uint64_t gun = AddCard("MachineGunTowerT1", 2);
    Player().SetDeckSlot(0, gun);
    const uint64_t rocket = AddCard("RocketTowerT1", 1);
    const uint64_t secondGun = AddCard("MachineGunTowerT2", 1);
    OpenInventory();
    EXPECT_EQ(DeckPlaces(), (std::vector<uint64_t>{gun, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tab->GetMachinegunCard(), tab->DeckStrip()->Places()[0]->TowerCard());
    // The deck's card is not in the reserve.
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{secondGun, rocket}));
    EXPECT_EQ(tab->GetFirstTowerInReserve()->ItemInstanceId(), secondGun);

    int added = 0, opened = 0, closed = 0;
    engine::ScopedConnection a = InventoryTab::ATowerAddedOnDeck.Subscribe([&] { ++added; });
    engine::ScopedConnection o = OwnedTowerCard::OnMenuOpened.Subscribe([&](engine::ui::Button* up, engine::ui::Button* remove, engine::ui::Button* add) {
        ++opened;
        EXPECT_TRUE(up && remove && add);
    });
    engine::ScopedConnection c = OwnedTowerCard::OnMenuClosed.Subscribe([&] { ++closed; });
    // Opening and closing the tab a few times adds no second handler.
    Reopen();
    Reopen();

    OwnedTowerCard* card = ReserveCard(rocket);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->_selectForDeckButton->Interactable());
    OpenMenu(card);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(card->_selectForDeckButton->Interactable());
    EXPECT_FALSE(Shown(card->_removeFromDeckButton->gameObject()));
    Tap(card->_selectForDeckButton.Get());
    Frames(20);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(DeckPlaces(), (std::vector<uint64_t>{gun, rocket, 0, 0, 0, 0}));
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{secondGun}));
    EXPECT_TRUE(messages.empty());

    // A second machine gun is refused by the deck rules with their message.
    OpenMenu(ReserveCard(secondGun));
    Tap(ReserveCard(secondGun)->_selectForDeckButton.Get());
    Frames(20);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot equip same type of towers!"}));
    EXPECT_EQ(DeckPlaces(), (std::vector<uint64_t>{gun, rocket, 0, 0, 0, 0}));

    // Removing from the deck through the deck card's menu.
    OwnedTowerCard* deckRocket = tab->DeckStrip()->Places()[1]->TowerCard();
    OpenMenu(deckRocket);
    EXPECT_TRUE(Shown(deckRocket->_removeFromDeckButton->gameObject()));
    Tap(deckRocket->_removeFromDeckButton.Get());
    Frames(20);
    EXPECT_EQ(DeckPlaces(), (std::vector<uint64_t>{gun, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ReserveIds(), (std::vector<uint64_t>{secondGun, rocket}));
    // The last card stays, silently.
    OwnedTowerCard* deckGun = tab->DeckStrip()->Places()[0]->TowerCard();
    OpenMenu(deckGun);
    Tap(deckGun->_removeFromDeckButton.Get());
    Frames(20);
    EXPECT_EQ(DeckPlaces(), (std::vector<uint64_t>{gun, 0, 0, 0, 0, 0}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Player().GetSelectedDeck().size(), 1u);
}

TEST_F(InventoryTabTest, AFullDeckStripAddsNoSeventhPlace) {
    Boot({"UpgradeManager"});
    ClearCollection();
    OpenInventory();
    InventoryTabTowerSelectionAreaControllerElement* strip = tab->DeckStrip();
    const char* kinds[] = {"MachineGunTowerT1", "RocketTowerT1", "MortarTowerT1", "CatapultTowerT1", "IceTowerT1", "LaserTowerT1"};
    for (const char* k : kinds) ASSERT_TRUE(strip->TryAddCardToTheDeck(AddCard(k), BuildingId()));
    EXPECT_EQ(Player().GetSelectedDeck().size(), 6u);
    // The rules refuse a seventh card before the strip is asked.
    EXPECT_FALSE(strip->TryAddCardToTheDeck(AddCard("TeslaTowerT1"), BuildingId()));
    // A deck slot the rules allow but the strip has no empty place for: "Deck is Full...".
    TowerCardRules::Get().tryAddCardToDeck = [](uint64_t) { return true; };
    EXPECT_TRUE(strip->TryAddCardToTheDeck(AddCard("FlameThrowerTowerT1"), BuildingId()));
    EXPECT_EQ(messages, (std::vector<std::string>{"Deck is Full..."}));
}

TEST_F(InventoryTabTest, WithoutTheDeckSystemTheDeckStaysAsSaved) {
    MenuFixture::Boot({"UpgradeManager"});
    ASSERT_EQ(DeckManager::Instance(), nullptr);
    ClearCollection();
    const uint64_t gun = AddCard("MachineGunTowerT1");
    const uint64_t rocket = AddCard("RocketTowerT1");
    Player().SetDeckSlot(0, gun);
    Player().SetDeckSlot(1, rocket);
    const uint64_t mortar = AddCard("MortarTowerT1");
    OpenInventory();
    EXPECT_FALSE(tab->DeckStrip()->TryAddCardToTheDeck(mortar, BuildingId()));
    EXPECT_FALSE(TowerCardRules::TryRemoveCardFromDeck(rocket));
    ASSERT_EQ(Player().GetSelectedDeck().size(), 2u);
    EXPECT_FALSE(Player().IsTowerSelectedForDeck(mortar));
    EXPECT_TRUE(Player().IsTowerSelectedForDeck(rocket));
    EXPECT_TRUE(messages.empty());
}

TEST_F(InventoryTabTest, CardsShowWhetherTheyCanBeUpgraded) {
    Boot({"UpgradeManager"});
    ClearCollection();
    const uint64_t gun = AddCard("MachineGunTowerT1", 1);
    Player().SetDeckSlot(0, gun);
    const uint64_t rocket = AddCard("RocketTowerT1", 1);
    const auto [fragments, price] = TowerCardRules::GetUpgradeRequirementsOf(rocket);
    ASSERT_TRUE(fragments.has_value());
    SetCurrency(price.Type().ToString().c_str(), price.Amount());
    OpenInventory();
    OwnedTowerCard* card = ReserveCard(rocket);
    EXPECT_EQ(TextOf(card->_levelText), "Level 1");
    EXPECT_EQ(TextOf(card->_rarityText), "Normal");
    EXPECT_EQ(TextOf(card->_fragmentAmountText), "0/" + std::to_string(fragments->Count));
    EXPECT_FALSE(Shown(card->_upgradeButton->gameObject()));
    EXPECT_TRUE(Shown(card->_infoButton->gameObject()));
    EXPECT_FALSE(Shown(card->_upgradeAvailableIndicator->gameObject()));

    Player().Inventory().AddItem(fragments->ItemId, fragments->Count, 1);
    Reopen();
    card = ReserveCard(rocket);
    EXPECT_EQ(TextOf(card->_fragmentAmountText), std::to_string(fragments->Count) + "/" + std::to_string(fragments->Count));
    EXPECT_FLOAT_EQ(card->_fragmentSlider->Value(), 1.0f);
    EXPECT_TRUE(Shown(card->_upgradeButton->gameObject()));
    EXPECT_FALSE(Shown(card->_infoButton->gameObject()));
    EXPECT_EQ(card->_sliderFillImage->Color(), card->_sliderUpgradeAvailableImage);
    // The arrow bounces up from its resting place.
    const float rest = card->_upgradeAvailableIndicator->AnchoredPosition().y;
    Frames(10);
    EXPECT_GT(card->_upgradeAvailableIndicator->AnchoredPosition().y, rest);
    // The blueprints show the fragments.
    ASSERT_EQ(tab->Blueprints()->BlueprintIndicators().Count(), 1u);

    // A level that asks for no fragments shows a full bar, not a division by zero.
    TowerCardRules::Get().upgradeRequirementsOf = [](uint64_t) {
        return TowerCardRules::Requirements{ItemAndCount(ItemId("RocketTowerFragment"), 0), Resource()};
    };
    Player().Inventory().RemoveItemUnsafe(fragments->ItemId, fragments->Count);
    card->UpdateCardView();
    EXPECT_FALSE(std::isnan(card->_fragmentSlider->Value()));
    EXPECT_FLOAT_EQ(card->_fragmentSlider->Value(), 1.0f);
    EXPECT_EQ(TextOf(card->_fragmentAmountText), "0/0");
}

TEST_F(InventoryTabTest, ACardReleasedWithItsMenuOpenComesBackClosed) {
    Boot({"UpgradeManager"});
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("MachineGunTowerT1"));
    const uint64_t rocket = AddCard("RocketTowerT1");
    OpenInventory();
    OwnedTowerCard* card = ReserveCard(rocket);
    OpenMenu(card);
    // Open, the menu hangs outside the card, above the other cards.
    EXPECT_NE(card->_menu->transform().Parent(), &card->transform());
    // The reserve is rebuilt (the tab opens again) while the menu is open.
    Reopen();
    EXPECT_FALSE(card->IsMenuOpen());
    EXPECT_EQ(card->_menu->transform().Parent(), &card->transform());
    EXPECT_FALSE(card->_upgradeButton->Interactable() || card->_infoButton->Interactable());
    OwnedTowerCard* again = ReserveCard(rocket);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsMenuOpen());
    EXPECT_EQ(again->_menu->transform().Parent(), &again->transform());
}

TEST_F(InventoryTabTest, ACardsMenuOpensItsUpgradePopupAndAnUpgradeRefreshesTheTab) {
    Boot({"UpgradeManager"});
    ClearCollection();
    const uint64_t gun = AddCard("MachineGunTowerT1", 1);
    Player().SetDeckSlot(0, gun);
    const auto [fragments, price] = Config().ItemConfiguration().GetUpgradeCostOfLevel(1);
    Player().Inventory().AddItem(ItemId("MachineGunTowerFragment"), fragments, 1);
    SetCurrency("Coin", price.Amount());
    OpenInventory();
    OwnedTowerCard* card = tab->GetMachinegunCard();
    ASSERT_NE(card, nullptr);
    OpenMenu(card);
    ASSERT_TRUE(Shown(card->_upgradeButton->gameObject()));
    Tap(card->_upgradeButton.Get());
    Settle();
    auto* popup = Frame<TowerUpgradePopup>();
    EXPECT_EQ(CurrentPopupKey(), "TowerUpgradePopup");
    EXPECT_EQ(popup->ItemInstanceId(), gun);
    Tap(popup->_upgradeButton.Get());
    // The deck card behind the popup shows the new level and no longer offers the upgrade.
    EXPECT_EQ(TextOf(tab->GetMachinegunCard()->_levelText), "Level 2");
    EXPECT_FALSE(Shown(tab->GetMachinegunCard()->_upgradeButton->gameObject()));
}
