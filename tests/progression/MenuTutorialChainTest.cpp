// The menu's tutorial chain met as a new player meets it: the hand on each lesson's tab, on the
// thing to tap inside it, the way back when another tab is chosen, and a lesson skipped when the
// save has nothing to show for it.
#include "InventoryFixture.h"

#include "battle/tutorial/TutorialController.h"
#include "battle/tutorial/TutorialHandBehaviour.h"
#include "battle/tutorial/TutorialUIController.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/perks/PerkManager.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/map/MainMenuLevelSelectionManager.h"
#include "progression/ui/perks/PerkDetailPopup.h"
#include "progression/ui/perks/PerkElement.h"
#include "progression/ui/perks/PerksTab.h"
#include "progression/ui/popups/NewLevelUnlockedPopup.h"
#include "progression/ui/popups/PurchaseEnergyPopup.h"
#include "progression/ui/shop/ShopTab.h"
#include "progression/ui/shop/SupplyCrateElement.h"
#include "progression/ui/tutorial/MainMenuTutorialController.h"
#include "progression/ui/upgrade/TowerUpgradePopup.h"

#include <gtest/gtest.h>

using namespace varnok;
using T = TutorialController::Tutorial;

namespace {

class MenuTutorialChainTest : public menutest::InventoryFixture {
protected:
    void OpenMenu(bool boot = true) {
        if (boot) Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
        ui->OpenPanelWithName("MainMenuPanel");
        Settle();
        panel = Frame<MainMenuPanel>();
        ASSERT_NE(panel, nullptr);
        tabs = panel->TabManager();
        chain = panel->gameObject()->GetComponentInChildren<MainMenuTutorialController>(true);
        ASSERT_NE(chain, nullptr);
        steps = TutorialController::Instance();
        ASSERT_NE(steps, nullptr);
        ASSERT_NE(steps->UIController(), nullptr);
    }
    TutorialHandBehaviour& Hand() { return *steps->UIController()->Hand(); }
    bool HandShown() { return Hand().gameObject()->ActiveSelf(); }
    std::string Text() {
        TutorialUIController* tui = steps->UIController();
        return tui->TextShown() ? tui->_tutorialText->Value() : std::string();
    }
    engine::Object* Tab(int index) { return tabs->_tabButtons[static_cast<size_t>(index)]->gameObject(); }
    // The hand is over the object.
    bool PointsAt(const engine::Object* o) {
        const glm::vec2 centre = o->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        return HandShown() && glm::distance(Hand().ScreenPosition(), centre) < 1.0f;
    }
    // Taps where the hand points, as the player is told to.
    void TapTheHand() {
        ASSERT_TRUE(HandShown());
        TapAt(Hand().ScreenPosition());
        Settle();
    }
    static void Mark(T t) { engine::Preferences::Store().SetInt(TutorialController::BuildTutorialKeyFor(t), 1); }
    // A deck of one level-1 machine gun with the fragments and coins for its next level, and a
    // rocket tower in reserve.
    void StarterCollection() {
        ClearCollection();
        Player().SetDeckSlot(0, AddCard("MachineGunTowerT1", 1));
        AddCard("RocketTowerT1", 1);
        Player().Inventory().AddItem(ItemId("MachineGunTowerFragment"), 500, 1);
        SetCurrency("Coin", 5000);
        Player().SavePlayerData();
    }

    MainMenuPanel* panel = nullptr;
    MainMenuTabManager* tabs = nullptr;
    MainMenuTutorialController* chain = nullptr;
    TutorialController* steps = nullptr;
};

TEST_F(MenuTutorialChainTest, TheChainStartsAtTheFirstMissingLessonOnItsTab) {
    struct Case {
        int marked; // lessons already done, in the chain's order
        int tab;
        std::string text;
    };
    const T order[] = {T::UnlockPerkTutorial, T::UpgradeTowerTutorial, T::OpenChest, T::AddTowerToDeckTutorial, T::PlayLevelTutorial};
    const Case cases[] = {
        {0, MainMenuTabManager::PerksTabIndex, "Tap 'Perks' to view perks"},
        {1, MainMenuTabManager::InventoryTabIndex, "Tap 'Inventory' to view towers"},
        {2, MainMenuTabManager::ShopTabIndex, "Tap 'Shop' to claim rewards!"},
        {3, MainMenuTabManager::InventoryTabIndex, "Tap 'Inventory' to view towers"},
        {4, MainMenuTabManager::MapTabIndex, "Tap 'Battle' to start!"},
    };
    for (const Case& c : cases) {
        ResetAll();
        engine::Preferences::Store().DeleteAll();
        for (int i = 0; i < c.marked; ++i) Mark(order[i]);
        OpenMenu();
        EXPECT_TRUE(PointsAt(Tab(c.tab))) << c.marked;
        EXPECT_EQ(Text(), c.text);
        EXPECT_TRUE(chain->BlockerShown());
        EXPECT_TRUE(steps->CheckIfActiveTutorialIs(order[c.marked]));
    }
    // All five done: nothing at all.
    ResetAll();
    for (T t : order) Mark(t);
    OpenMenu();
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(chain->BlockerShown());
}

TEST_F(MenuTutorialChainTest, APerkAndAnUpgradeAreLearntByTappingWhereTheHandPoints) {
    Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
    StarterCollection();
    OpenMenu(false);

    // Another tab first: the hand goes back to the perks tab.
    TapAt(Tab(MainMenuTabManager::ShopTabIndex)->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    Settle();
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::PerksTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Perks' to view perks");
    EXPECT_TRUE(chain->BlockerShown());

    TapTheHand();
    auto* perks = dynamic_cast<PerksTab*>(tabs->CurrentTabWindow());
    ASSERT_NE(perks, nullptr);
    EXPECT_FALSE(chain->BlockerShown());
    EXPECT_TRUE(PointsAt(perks->_firstCoinElementInScene->gameObject()));
    EXPECT_EQ(Text(), "Tap this perk for details");
    TapTheHand();
    EXPECT_EQ(Text(), "Tap 'Unlock' to unlock the perk!");
    TapTheHand();
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::UnlockPerkTutorial));
    EXPECT_TRUE(PerkManager::Instance()->AtLeastOnePerkUnlocked());

    // The upgrade lesson follows at once.
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::InventoryTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Inventory' to view towers");
    TapTheHand();
    auto* inventory = dynamic_cast<InventoryTab*>(tabs->CurrentTabWindow());
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(PointsAt(inventory->GetMachinegunCard()->gameObject()));
    EXPECT_EQ(Text(), "Tap this card to select it");
    TapTheHand();
    EXPECT_EQ(Text(), "Tap 'Upgrade' to reach Level 2!");
    TapTheHand();
    EXPECT_EQ(CurrentPopupKey(), "TowerUpgradePopup");
    EXPECT_EQ(Text(), "Tap 'Upgrade' to level up");
    TapTheHand();
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::UpgradeTowerTutorial));
    // The popup closes by itself, and the chest lesson points at the shop.
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::ShopTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Shop' to claim rewards!");
    TapTheHand();
    auto* shop = dynamic_cast<ShopTab*>(tabs->CurrentTabWindow());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Text(), "Tap 'Open' to unlock the chest!");
    EXPECT_TRUE(HandShown());
    // The crate's own opening with its key is the shop's; here it is reported.
    SupplyCrateElement::OpenedForTutorial.Raise();
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::OpenChest));

    // Add to deck: the reserve's first card, its Add button.
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::InventoryTabIndex)));
    TapTheHand();
    inventory = dynamic_cast<InventoryTab*>(tabs->CurrentTabWindow());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(Text(), "Tap the tower in your inventory");
    EXPECT_TRUE(PointsAt(inventory->GetFirstTowerInReserve()->gameObject()));
    TapTheHand();
    EXPECT_EQ(Text(), "Tap 'Add' to place the tower in your deck");
    TapTheHand();
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::AddTowerToDeckTutorial));
    EXPECT_EQ(Player().GetSelectedDeck().size(), 2u);

    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::MapTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Battle' to start!");
    TapTheHand();
    EXPECT_EQ(Text(), "Your next adventure awaits! Good Luck!");
    EXPECT_TRUE(PointsAt(panel->LevelSelectionManager()->_startLevelButton->gameObject()));
    MainMenuLevelSelectionManager::PlayLevelButtonClicked.Raise();
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::PlayLevelTutorial));
    EXPECT_FALSE(HandShown());
}

TEST_F(MenuTutorialChainTest, ALessonWithNothingToShowIsSkippedAndAnOwnedPerkStopsTheChain) {
    Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
    ClearCollection(); // no machine gun in the deck, nothing in reserve
    Mark(T::UnlockPerkTutorial);
    OpenMenu(false);
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::InventoryTabIndex)));
    TapTheHand();
    EXPECT_TRUE(GameLogged("Menu tutorial lesson UpgradeTowerTutorial skipped: no machine-gun tower card in the deck"));
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::UpgradeTowerTutorial));
    // On to the chest.
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::ShopTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Shop' to claim rewards!");
    SupplyCrateElement::OpenedForTutorial.Raise();
    // The deck lesson finds no tower in reserve.
    TapTheHand();
    EXPECT_TRUE(GameLogged("Menu tutorial lesson AddTowerToDeckTutorial skipped: no tower card in reserve"));
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::MapTabIndex)));

    // A player who owns a perk but has no perk mark sees nothing at the next opening.
    ResetAll();
    engine::Preferences::Store().DeleteKey(TutorialController::BuildTutorialKeyFor(T::UnlockPerkTutorial));
    Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
    SetCurrency("Coin", 5000);
    ASSERT_TRUE(PerkManager::Instance()->TryUnlockPerk(Config().PerkConfiguration().GetFirstLeftColumnPerk()));
    // Bought outside the lesson, it writes the mark all the same.
    EXPECT_TRUE(TutorialController::IsTutorialCompleted(T::UnlockPerkTutorial));
    engine::Preferences::Store().DeleteKey(TutorialController::BuildTutorialKeyFor(T::UnlockPerkTutorial));
    OpenMenu(false);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(chain->BlockerShown());
}

// The first visit after the tutorial battle announces the new chapter: the perk lesson waits
// under that popup and comes back, hand and blocker, once it is closed; any later popup over a
// lesson's step (the energy offer from the top bar) hides it only while it is up.
TEST_F(MenuTutorialChainTest, ALessonWaitsUnderThePopupsOverTheMenuAndComesBackWhenTheyClose) {
    Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
    engine::Preferences::Store().SetInt("NewLevelUnlocked", 1);
    OpenMenu(false);
    ASSERT_EQ(CurrentPopupKey(), "NewLevelUnlockedPopup");
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(steps->CheckIfActiveTutorialIs(T::UnlockPerkTutorial));

    auto* chapter = Frame<NewLevelUnlockedPopup>();
    ASSERT_TRUE(FramesUntil([&] { return Shown(chapter->_returnToMainMenuButton->gameObject()); }));
    EXPECT_FALSE(HandShown());
    Tap(chapter->_returnToMainMenuButton.Get());
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::PerksTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Perks' to view perks");
    EXPECT_TRUE(chain->BlockerShown());

    // The top bar stays free during a lesson: its energy offer covers the step while it is up.
    Tap(panel->_purchaseEnergyIcon.Get());
    Settle();
    ASSERT_EQ(CurrentPopupKey(), "PurchaseEnergyPopup");
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Text(), "");
    Tap(Frame<PurchaseEnergyPopup>()->_closeButton.Get());
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::PerksTabIndex)));
    EXPECT_EQ(Text(), "Tap 'Perks' to view perks");

    // And the lesson goes on from there.
    TapTheHand();
    EXPECT_EQ(Text(), "Tap this perk for details");
}

// Whichever lesson is under way, choosing another tab than its own brings the hand back to the
// lesson's tab with that lesson's way back, and the blocker with it; its own tab leads inside.
TEST_F(MenuTutorialChainTest, AnotherTabSendsTheHandBackToTheLessonsTabWithItsOwnText) {
    struct Case {
        int marked; // lessons already done, in the chain's order
        int lessonTab;
        int otherTab;
        const char* text;
    };
    const T order[] = {T::UnlockPerkTutorial, T::UpgradeTowerTutorial, T::OpenChest, T::AddTowerToDeckTutorial, T::PlayLevelTutorial};
    const Case cases[] = {
        {0, MainMenuTabManager::PerksTabIndex, MainMenuTabManager::ShopTabIndex, "Tap 'Perks' to view perks"},
        {1, MainMenuTabManager::InventoryTabIndex, MainMenuTabManager::ShopTabIndex, "Tap 'Inventory' to view towers"},
        {2, MainMenuTabManager::ShopTabIndex, MainMenuTabManager::PerksTabIndex, "Tap 'Shop' to view items"},
        {3, MainMenuTabManager::InventoryTabIndex, MainMenuTabManager::PerksTabIndex, "Tap 'Inventory' to edit your deck"},
        {4, MainMenuTabManager::MapTabIndex, MainMenuTabManager::ShopTabIndex, "Tap 'Battle' to see the next adventure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        ResetAll();
        engine::Preferences::Store().DeleteAll();
        for (int i = 0; i < c.marked; ++i) Mark(order[i]);
        Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
        StarterCollection();
        OpenMenu(false);
        ASSERT_TRUE(PointsAt(Tab(c.lessonTab)));
        TapTheHand();
        EXPECT_FALSE(chain->BlockerShown());
        EXPECT_FALSE(PointsAt(Tab(c.lessonTab))) << "the hand leads inside the tab";
        ASSERT_TRUE(HandShown());

        Tap(Tab(c.otherTab));
        Settle();
        EXPECT_TRUE(PointsAt(Tab(c.lessonTab)));
        EXPECT_EQ(Text(), c.text);
        EXPECT_TRUE(chain->BlockerShown());
        EXPECT_TRUE(steps->CheckIfActiveTutorialIs(order[c.marked]));
    }
}

// Two seconds after the chest is opened its earnings popup closes by itself and the deck lesson,
// which waited under it, shows the inventory tab; a popup the player has put on top by then is
// left open, and the lesson waits for it too.
TEST_F(MenuTutorialChainTest, TheChestsEarningsCloseAfterTwoSecondsUnlessAnotherPopupIsOnTop) {
    for (bool anotherOnTop : {false, true}) {
        SCOPED_TRACE(anotherOnTop);
        ResetAll();
        engine::Preferences::Store().DeleteAll();
        Mark(T::UnlockPerkTutorial);
        Mark(T::UpgradeTowerTutorial);
        Boot({"PerkManager", "UpgradeManager", "ShopManager", "TutorialController"});
        StarterCollection();
        Player().Inventory().AddItem(ItemId("SilverKey"), 1, 1);
        Player().SavePlayerData();
        OpenMenu(false);
        TapTheHand();
        ASSERT_EQ(Text(), "Tap 'Open' to unlock the chest!");
        TapTheHand(); // the crate opens with its key; 0.8 s pass
        ASSERT_TRUE(TutorialController::IsTutorialCompleted(T::OpenChest));
        ASSERT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
        EXPECT_TRUE(steps->CheckIfActiveTutorialIs(T::AddTowerToDeckTutorial));
        EXPECT_FALSE(HandShown());
        EXPECT_EQ(Text(), "");
        if (!anotherOnTop) {
            Frames(50); // 1.8 s
            EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
            Frames(10);
            Settle();
            EXPECT_EQ(CurrentPopupKey(), "");
        } else {
            ui->CloseCurrentPopup();
            Frames(20);
            Tap(panel->_purchaseEnergyIcon.Get());
            Settle(); // 2.2 s
            EXPECT_EQ(CurrentPopupKey(), "PurchaseEnergyPopup");
            EXPECT_FALSE(HandShown());
            Settle();
            ASSERT_EQ(CurrentPopupKey(), "PurchaseEnergyPopup");
            ui->CloseCurrentPopup();
            Settle();
        }
        EXPECT_TRUE(PointsAt(Tab(MainMenuTabManager::InventoryTabIndex)));
        EXPECT_EQ(Text(), "Tap 'Inventory' to view towers");
        EXPECT_TRUE(chain->BlockerShown());
    }
}

} // namespace
