// The main menu panel: its tabs, its counters' shortcuts, the popups it offers after opening,
// and the campaign carousel of the map tab with its start rules.
#include "MenuFixture.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/playerdata/PlayerData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "engine/Preferences.h"
#include "engine/ui/LayoutElement.h"
#include "engine/Clock.h"
#include "progression/energy/EnergyManager.h"
#include "progression/quests/QuestManager.h"
#include "progression/shop/ShopManager.h"
#include "progression/ui/ResourceIndicatorElementBase.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/mainmenu/MainMenuBadgeTabButton.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"
#include "progression/ui/map/MainMenuLevelSelectionManager.h"
#include "progression/ui/map/MapTab.h"
#include "progression/ui/widgets/NotificationIndicatorBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace varnok;

namespace {

class KeyedPopup : public TvkPopupBase {
public:
    std::string key;
    std::string ContextKey() const override { return key; }
};

// Plain popups under the keys the panel asks for whose screens are not in the game, so that
// what is asked for can be read from the UI controller.
void RegisterKeyedPopups() {
    static const bool registered = [] {
        const auto existing = TvkFrameRegistry::Entries();
        for (const char* key : {"NewLevelUnlockedPopup", "ResumeSavedGamePopup", "WeeklyLoginRewardPopup", "PurchaseEnergyPopup",
                                "RateUsPopup"}) {
            if (std::any_of(existing.begin(), existing.end(), [key](const auto& e) { return e.name == key; })) continue;
            TvkFrameRegistry::Register({key, TvkFrameRegistry::Kind::Popup, 1000, [key](engine::Object* parent) {
                                            engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, key);
                                            rt->gameObject()->AddComponent<KeyedPopup>()->key = key;
                                            return rt->gameObject();
                                        }});
        }
        return true;
    }();
    (void)registered;
}

class MainMenuPanelTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        RegisterKeyedPopups();
        MenuFixture::SetUp();
        MainMenuTutorialSeam::Reset();
    }
    void TearDown() override {
        MainMenuTutorialSeam::Reset();
        engine::Clock::SetOverride(std::nullopt);
        MenuFixture::TearDown();
    }
    // The save as a player who finished the tutorial has it: Forest cleared, Arctic at wave 12.
    void Progress(std::vector<std::pair<std::string, int>> levels) {
        for (const auto& [name, wave] : levels) Player().SetProgressOfLevel(name, wave);
    }
    void OpenMenu() {
        ui->OpenPanelWithName("MainMenuPanel");
        Settle();
        panel = Frame<MainMenuPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(CurrentPanelKey(), "MainMenuPanel");
        tabs = panel->TabManager();
        levels = panel->LevelSelectionManager();
    }
    MainMenuTabButton* Button(int i) const { return tabs->_tabButtons[static_cast<size_t>(i)].Get(); }
    MainMenuTabBase* Window(int i) const { return tabs->_tabWindows[static_cast<size_t>(i)].Get(); }
    int Energy() { return EnergyManager::GetEnergyAmount(); }
    void SetEnergy(int amount) {
        auto& c = Player().Inventory().Currencies();
        c.SubtractUnsafe(Resource(ResourceType("Energy"), c.GetAmountUnsafe(ResourceType("Energy")) - amount));
    }

    MainMenuPanel* panel = nullptr;
    MainMenuTabManager* tabs = nullptr;
    MainMenuLevelSelectionManager* levels = nullptr;
};

} // namespace

TEST_F(MainMenuPanelTest, OpensOnTheMapAndSwitchesTabsByTheRules) {
    Boot();
    OpenMenu();
    std::vector<MainMenuTabButton*> heard;
    engine::ScopedConnection tutorial = MainMenuTabManager::TabOpenedForTutorial.Subscribe([&](MainMenuTabButton* b) { heard.push_back(b); });
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(MainMenuTabManager::MapTabIndex));
    EXPECT_TRUE(Window(1)->IsOpen());
    for (int i : {0, 2, 3}) EXPECT_FALSE(Shown(Window(i)->gameObject())) << i;
    // Selected is 90 wide, the others 45, once the 0.25 s blend has run.
    EXPECT_FLOAT_EQ(Button(1)->_selfLayoutElement->preferredWidth, 90.0f);
    EXPECT_FLOAT_EQ(Button(0)->_selfLayoutElement->preferredWidth, 45.0f);
    EXPECT_FLOAT_EQ(Button(1)->_nameText->rectTransform()->SizeDelta().y, 37.0f);
    EXPECT_FLOAT_EQ(Button(3)->_nameText->rectTransform()->SizeDelta().y, 0.0f);
    // A deselected name is not drawn at all, not even clipped at the bar's edge.
    EXPECT_TRUE(Button(1)->_nameText->Enabled());
    EXPECT_FALSE(Button(3)->_nameText->Enabled());
    EXPECT_EQ(Button(1)->_backgroundImage->Sprite(), Config().UiContentConfiguration().MainMenuTabButtonSelectedBackgroundImage);

    // Coin and gem shortcuts lead to the shop; energy opens its popup and keeps the tab.
    panel->_purchaseCoinIcon->Press();
    Settle();
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(0));
    EXPECT_FLOAT_EQ(Button(1)->_selfLayoutElement->preferredWidth, 45.0f);
    tabs->OpenMapTab();
    panel->_purchaseGemIcon->Press();
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(0));
    tabs->OpenMapTab();
    panel->_purchaseEnergyIcon->Press();
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(1));
    EXPECT_EQ(CurrentPopupKey(), "PurchaseEnergyPopup");
    ui->CloseCurrentPopup();
    Settle();

    // Reselecting the open tab closes and reopens its window, which reads the save again.
    auto* inventory = dynamic_cast<InventoryTab*>(Window(3));
    ASSERT_NE(inventory, nullptr);
    Button(3)->SelectButton();
    const size_t cards = inventory->Reserve()->OwnedTowerCards().size();
    Player().Inventory().AddItem(ItemId("RocketTowerT1"), 1, 1);
    Button(3)->SelectButton();
    EXPECT_TRUE(inventory->IsOpen());
    EXPECT_EQ(inventory->Reserve()->OwnedTowerCards().size(), cards + 1);
    // A button that is not the bar's opens the first tab.
    tabs->OnTabButtonSelected(nullptr);
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(0));
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(heard.back(), Button(0));

    // Closed on another tab, it opens on the map again.
    ui->CloseCurrentPanel();
    Settle();
    ui->OpenPanelWithName("MainMenuPanel");
    Settle();
    EXPECT_EQ(tabs->CurrentTabWindow(), Window(1));
}

TEST_F(MainMenuPanelTest, OffersTheThreePopupsInTurnAfterOpening) {
    // A new save's first login day is there to claim.
    Boot({"QuestManager"});
    engine::Preferences::Store().SetInt("NewLevelUnlocked", 1);
    UnfinishedLevelData unfinished;
    unfinished.IsValid = true;
    Player().SetUnfinishedLevel(unfinished);
    ASSERT_TRUE(Player().HasUnfinishedLevel());
    bool tutorialsDone = false;
    MainMenuTutorialSeam::Get().areAllTutorialsCompleted = [&] { return tutorialsDone; };
    int tutorialHooks = 0;
    MainMenuTutorialSeam::Get().doOnMainMenuPanelOpened = [&] { ++tutorialHooks; };

    auto shownInTurn = [&] {
        std::vector<std::string> keys;
        for (int guard = 0; guard < 5 && !CurrentPopupKey().empty(); ++guard) {
            keys.push_back(CurrentPopupKey());
            ui->CloseCurrentPopup();
            Settle();
        }
        return keys;
    };
    // While a tutorial is unfinished the login popup is not offered.
    OpenMenu();
    EXPECT_EQ(tutorialHooks, 1);
    EXPECT_EQ(engine::Preferences::Store().GetInt("NewLevelUnlocked", 0), 0);
    EXPECT_EQ(shownInTurn(), (std::vector<std::string>{"NewLevelUnlockedPopup", "ResumeSavedGamePopup"}));

    ui->CloseCurrentPanel();
    Settle();
    tutorialsDone = true;
    engine::Preferences::Store().SetInt("NewLevelUnlocked", 1);
    ui->OpenPanelWithName("MainMenuPanel");
    Settle();
    EXPECT_EQ(shownInTurn(), (std::vector<std::string>{"NewLevelUnlockedPopup", "ResumeSavedGamePopup", "WeeklyLoginRewardPopup"}));
}

TEST_F(MainMenuPanelTest, EarningsFlyIntoTheCountersOnlyWhileThePanelIsOpen) {
    Boot();
    OpenMenu();
    EXPECT_EQ(TextOf(panel->_coinIndicatorElement->_collectibleAmountText),
              std::to_string(Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Coin"))));
    // A change counts up to the new amount.
    Player().Inventory().Currencies().Add(Resource(ResourceType("Gem"), 7));
    Frames(30);
    EXPECT_EQ(TextOf(panel->_gemIndicatorElement->_collectibleAmountText),
              std::to_string(Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Gem"))));
    FloatingParticleSpawnController& bursts = FloatingUiObjectsController::EnsureExists()->FloatingParticleSpawnController();
    const size_t idle = bursts.QueuedEmitters();
    EarningsDisplayPopup::ResourceClaimed.Raise(ResourceType("Coin"), 50);
    EarningsDisplayPopup::ResourceClaimed.Raise(ResourceType("Key"), 1);
    // One burst for the coins; a key has no counter.
    EXPECT_EQ(bursts.QueuedEmitters(), idle - 1);
    Frames(200);
    EXPECT_EQ(bursts.QueuedEmitters(), idle);
    ui->CloseCurrentPanel();
    Settle();
    EarningsDisplayPopup::ResourceClaimed.Raise(ResourceType("Coin"), 50);
    EXPECT_EQ(bursts.QueuedEmitters(), idle);
    // Closed, the counters no longer follow the currencies.
    const std::string shown = TextOf(panel->_gemIndicatorElement->_collectibleAmountText);
    Player().Inventory().Currencies().Add(Resource(ResourceType("Gem"), 7));
    Frames(30);
    EXPECT_EQ(TextOf(panel->_gemIndicatorElement->_collectibleAmountText), shown);
}

TEST_F(MainMenuPanelTest, CarouselWrapsAroundAndShowsProgressLocksAndComingSoon) {
    Boot();
    // Forest cleared (20 waves, stored 21), Arctic at its last wave (35), Desert locked.
    Progress({{"Tutorial", 6}, {"Forest", 21}, {"Arctic", 35}});
    Player().SetSelectedCampaignLevel("Forest");
    OpenMenu();
    ASSERT_EQ(levels->LevelKeys(), (std::vector<std::string>{"Forest", "Arctic", "Desert", "Dungeon"}));
    struct Case {
        std::string level;
        std::string waveText;
        bool startable;
        bool lockShown;
    };
    const std::vector<Case> cases = {
        {"Forest", "<color=green>Cleared!</color=green>", true, false},
        {"Arctic", "Top Wave: 35/35", true, false},
        {"Desert", "Top Wave: 0/50", false, true},
        {"Dungeon", "Top Wave: 0/50", false, true},
    };
    EXPECT_EQ(levels->CurrentlySelectedLevelKey(), "Forest");
    for (const Case& c : cases) {
        EXPECT_EQ(levels->CurrentlySelectedLevelKey(), c.level);
        EXPECT_EQ(TextOf(levels->_selectedLevelText), c.level);
        EXPECT_EQ(TextOf(levels->_maxReachedWaveCountText), c.waveText) << c.level;
        EXPECT_EQ(levels->_startLevelButton->Interactable(), c.startable) << c.level;
        EXPECT_EQ(Shown(levels->_levelIconLockedOverlayImage->gameObject()), c.lockShown) << c.level;
        EXPECT_EQ(levels->_levelIconImage->Sprite(), Config().LevelConfiguration().GetWorldSpecification(c.level).LevelImage);
        // Browsing saves the shown world at once, locked or not.
        EXPECT_EQ(Player().GetSelectedCampaignLevel().value_or(""), c.level);
        levels->_selectNextLevelButton->Press();
    }
    // Past the last comes the first; before the first, the last.
    EXPECT_EQ(levels->CurrentlySelectedLevelKey(), "Forest");
    levels->_selectPreviousLevelButton->Press();
    EXPECT_EQ(levels->CurrentlySelectedLevelKey(), "Dungeon");
    EXPECT_EQ(TextOf(levels->_energyRequiredText), "x" + std::to_string(Config().LevelConfiguration().RequiredEnergyToStartCampaignLevel));
}

TEST_F(MainMenuPanelTest, AWorldAfterTheDungeonIsComingSoonEvenWithProgress) {
    Boot();
    auto& worlds = const_cast<LevelConfiguration&>(Config().LevelConfiguration())._worldSpecifications;
    WorldSpecification later = worlds.back();
    later.LevelName = "Volcano";
    later.ChapterNumber = 5;
    worlds.push_back(later);
    Progress({{"Tutorial", 6}, {"Volcano", 3}});
    Player().SetSelectedCampaignLevel("Volcano");
    OpenMenu();
    // The carousel reads the worlds when it starts.
    levels->Initialize();
    EXPECT_EQ(levels->CurrentlySelectedLevelKey(), "Volcano");
    EXPECT_EQ(TextOf(levels->_maxReachedWaveCountText), "Coming Soon");
    EXPECT_FALSE(levels->_startLevelButton->Interactable());
}

TEST_F(MainMenuPanelTest, ASavedSelectionThatIsNoUnlockedCampaignWorldFallsBackToTheLastUnlocked) {
    // Locked, empty, removed, the tutorial and the daily challenge all fall back to Arctic.
    for (const std::string saved : {"Desert", "", "Atlantis", "Tutorial", "DailyChallenge"}) {
        Restart();
        Progress({{"Tutorial", 6}, {"Forest", 21}, {"Arctic", 4}});
        Player().SetSelectedCampaignLevel(saved);
        Restart();
        OpenMenu();
        EXPECT_EQ(levels->CurrentlySelectedLevelKey(), "Arctic") << saved;
        EXPECT_EQ(Player().GetSelectedCampaignLevel().value_or(""), "Arctic") << saved;
        EXPECT_EQ(TextOf(levels->_maxReachedWaveCountText), "Top Wave: 4/35") << saved;
    }
}

TEST_F(MainMenuPanelTest, AnEmptyWorldListShowsNothingAndStartsNothing) {
    Boot();
    auto& worlds = const_cast<LevelConfiguration&>(Config().LevelConfiguration())._worldSpecifications;
    std::erase_if(worlds, [](const WorldSpecification& w) { return w.LevelType == LevelType::Campaign; });
    Restart();
    auto& again = const_cast<LevelConfiguration&>(Config().LevelConfiguration())._worldSpecifications;
    std::erase_if(again, [](const WorldSpecification& w) { return w.LevelType == LevelType::Campaign; });
    ui->OpenPanelWithName("MainMenuPanel");
    Settle();
    panel = Frame<MainMenuPanel>();
    levels = panel->LevelSelectionManager();
    levels->Initialize();
    EXPECT_TRUE(levels->LevelKeys().empty());
    levels->_selectNextLevelButton->Press();
    levels->_selectPreviousLevelButton->Press();
    levels->OnStartLevelButtonClicked();
    EXPECT_FALSE(levels->_startLevelButton->Interactable());
}

TEST_F(MainMenuPanelTest, StartingSpendsEnergyOrRefusesWithTheRightMessage) {
    Boot();
    Progress({{"Tutorial", 6}, {"Forest", 3}});
    Player().SetSelectedCampaignLevel("Forest");
    OpenMenu();
    const int cost = Config().LevelConfiguration().RequiredEnergyToStartCampaignLevel;
    ASSERT_GT(cost, 0);
    int plays = 0;
    engine::ScopedConnection heard = MainMenuLevelSelectionManager::PlayLevelButtonClicked.Subscribe([&] { ++plays; });

    // One short: the energy popup is asked for, the message shows, nothing is spent.
    SetEnergy(cost - 1);
    levels->_startLevelButton->Press();
    EXPECT_EQ(Energy(), cost - 1);
    EXPECT_EQ(Player().GetLevelPlayCount("Forest"), 0);
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(CurrentPanelKey(), "MainMenuPanel");

    // An empty deck: the inventory tab opens instead.
    SetEnergy(cost);
    const auto deck = Player().GetSelectedDeck();
    for (const DeckSlot& slot : deck) Player().DeleteItemFromDeckSlot(slot.ItemInstanceId);
    levels->_startLevelButton->Press();
    EXPECT_EQ(Energy(), cost);
    EXPECT_EQ(tabs->CurrentTabWindow(), tabs->_tabWindows[MainMenuTabManager::InventoryTabIndex].Get());
    EXPECT_EQ(plays, 0);

    // With the cost exactly, the level starts and the energy is 0.
    for (const DeckSlot& slot : deck) Player().SetDeckSlot(slot.Slot, slot.ItemInstanceId);
    tabs->OpenMapTab();
    levels->_startLevelButton->Press();
    EXPECT_EQ(Energy(), 0);
    EXPECT_EQ(Player().GetLevelPlayCount("Forest"), 1);
    EXPECT_EQ(Player().GetSelectedWorldToPlay().value_or(""), "Forest");
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "LevelLoadingPanel"; }, 60));
}

TEST_F(MainMenuPanelTest, MapBadgesFollowTheRulesWithinHalfASecondOfShowing) {
    engine::Clock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1798761600 + 10 * 3600)));
    Boot({"QuestManager", "IdleRewardManager", "DailyChallengeController", "ShopManager"});
    // Nothing to claim: idle just claimed, today's login claimed, no wave reached, today's
    // challenge played.
    Player().SetLastIdleRewardClaimTimestamp(engine::Clock::UtcNowUnixSeconds());
    QuestManager::Instance()->ClaimWeeklyLoginQuestDayReward(1);
    Player().SetDailyChallengePlayData({1798761600, 1});
    OpenMenu();
    auto* map = dynamic_cast<MapTab*>(tabs->_tabWindows[MainMenuTabManager::MapTabIndex].Get());
    ASSERT_NE(map, nullptr);
    Frames(30);
    auto badges = [&] {
        return std::vector<bool>{Shown(map->_dailyChallengeIndicator->gameObject()), Shown(map->_idleDefenseRewardsIndicator->gameObject()),
                                 Shown(map->_loginRewardsIndicator->gameObject()), Shown(map->_waveRewardsIndicator->gameObject())};
    };
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, false}));
    // On another tab the badges wait; back on the map they follow within 0.5 s.
    tabs->OpenShopTab();
    // A day later: idle gathered, the next login day, a new challenge; and Forest's wave 10.
    engine::Clock::Advance(std::chrono::seconds(86400));
    Player().SetProgressOfLevel("Forest", 10);
    Frames(30);
    tabs->OpenMapTab();
    EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, false}));
    Frames(26);
    EXPECT_EQ(badges(), (std::vector<bool>{true, true, true, true}));
    // The shop's button shows its dot while a free claim of the day is left (a coin pack's).
    ASSERT_TRUE(ShopManager::Instance()->AnyFreeOrRewardedStockAvailable());
    EXPECT_TRUE(Shown(static_cast<MainMenuBadgeTabButton*>(Button(MainMenuTabManager::ShopTabIndex))->_badge.Get()));
    // The rate-us button asks for its popup.
    map->_rateUsButton->Press();
    EXPECT_EQ(CurrentPopupKey(), "RateUsPopup");
}
