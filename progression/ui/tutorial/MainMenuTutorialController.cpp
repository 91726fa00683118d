/*
 * Leads a new player through a fixed chain of menu lessons with a pointing hand, a line of text
 * and a blocker over the tab windows. Static events from tabs, popups and cards reach the On...
 * handlers, which call ShowStep for the next thing to tap, or Finish and then TryStartLessonsFrom
 * to move along the chain. The current step lives in _shownStep and _waitingForPopups, which
 * LateUpdate reads to hide a step under a popup and bring it back afterwards. AttachTo has to come
 * first, since it connects the events and fills the references that the steps point at.
 */
#include "progression/ui/tutorial/MainMenuTutorialController.h"

#include "battle/tutorial/TutorialHandBehaviour.h"
#include "battle/tutorial/TutorialUIController.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "progression/perks/PerkManager.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionAreaControllerElement.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"
#include "progression/ui/map/MainMenuLevelSelectionManager.h"
#include "progression/ui/perks/PerkDetailPopup.h"
#include "progression/ui/perks/PerkElement.h"
#include "progression/ui/perks/PerksTab.h"
#include "progression/ui/shop/ShopTab.h"
#include "progression/ui/shop/SupplyCrateElement.h"
#include "progression/ui/upgrade/TowerUpgradePopup.h"

#include <algorithm>
#include <array>

namespace varnok {

namespace {

using Tutorial = TutorialController::Tutorial;

// TryStartLessonsFrom and SkipLesson take the order of the lessons from this array. The completion
// handlers name their successor themselves, as OnTowerUpgraded does with OpenChest, so a change of
// order has to be made in both places.
constexpr std::array<Tutorial, 5> Chain = {Tutorial::UnlockPerkTutorial, Tutorial::UpgradeTowerTutorial, Tutorial::OpenChest,
                                           Tutorial::AddTowerToDeckTutorial, Tutorial::PlayLevelTutorial};

// Can be null, so the callers test the result before they use it.
TutorialController* Steps() { return TutorialController::Instance(); }

// The bounds are tested while the index is still signed; cast first, -1 would become a huge
// position. An empty slot or a window of another type also gives null, so a caller needs one test
// only.
template <class T> T* Window(MainMenuTabManager* tabs, int index) {
    if (!tabs || index < 0 || index >= static_cast<int>(tabs->_tabWindows.size())) return nullptr;
    return dynamic_cast<T*>(tabs->_tabWindows[static_cast<std::size_t>(index)].Get());
}

MainMenuTabButton* TabButton(MainMenuTabManager* tabs, int index) {
    if (!tabs || index < 0 || index >= static_cast<int>(tabs->_tabButtons.size())) return nullptr;
    return tabs->_tabButtons[static_cast<std::size_t>(index)].Get();
}

engine::Object* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }

// What a lesson points at must be on the screen; a hidden card is one given back to its pool.
bool Shown(engine::Component* c) { return c && c->gameObject()->ActiveAndNotDestroyed(); }

} // namespace

// A perk, card list or start button that cannot be found here stays empty without stopping the
// set-up. OnTabOpened later finds that its target is not Shown and skips the lesson that needs it.
MainMenuTutorialController* MainMenuTutorialController::AttachTo(MainMenuPanel& panel) {
    engine::Object* holder = engine::Object::Create("MainMenuTutorialController", panel.gameObject());
    auto* chain = holder->AddComponent<MainMenuTutorialController>();
    chain->_panel.Reset(&panel);
    chain->Subscribe();

    MainMenuTabManager* tabs = panel.TabManager();
    chain->_shopButton.Reset(TabButton(tabs, MainMenuTabManager::ShopTabIndex));
    chain->_mapButton.Reset(TabButton(tabs, MainMenuTabManager::MapTabIndex));
    chain->_perksButton.Reset(TabButton(tabs, MainMenuTabManager::PerksTabIndex));
    chain->_inventoryButton.Reset(TabButton(tabs, MainMenuTabManager::InventoryTabIndex));
    if (auto* perks = Window<PerksTab>(tabs, MainMenuTabManager::PerksTabIndex)) {
        // The perk lesson points at this one button throughout. It is looked up here and not
        // again, unlike the tower cards and the chest button.
        if (CoinElement* first = perks->_firstCoinElementInScene.Get()) chain->_perkToUnlockButton = first->_selfButton;
    }
    if (auto* inventory = Window<InventoryTab>(tabs, MainMenuTabManager::InventoryTabIndex)) {
        chain->_inventoryTab.Reset(inventory);
        chain->_inventoryTabTowerSelectionAreaControllerElement = inventory->_inventoryTabTowerSelectionAreaControllerElement;
        chain->_towerCardsInventoryDisplayManager = inventory->_deckCardsInventoryDisplayManager;
    }
    chain->_shopTab.Reset(Window<ShopTab>(tabs, MainMenuTabManager::ShopTabIndex));
    if (MainMenuLevelSelectionManager* levels = panel.LevelSelectionManager()) chain->_playLevelButton = levels->_startLevelButton;

    // The blocker covers the tab windows, so that the tab bar is what is left to tap.
    engine::Object* windows = nullptr;
    // The parent of the map window is taken as the container of the windows. Without a map window
    // the blocker goes under the panel itself.
    if (MainMenuTabBase* window = Window<MainMenuTabBase>(tabs, MainMenuTabManager::MapTabIndex)) windows = window->gameObject()->Parent();
    engine::ui::Image* blocker = engine::ui::Widgets::CreateBlocker(windows ? windows : panel.gameObject(), "TutorialBlocker",
                                                                    glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
    // Hidden until StartLesson or OnTabOpened sends the player to the tab bar.
    blocker->gameObject()->SetActive(false);
    chain->_blockerImage.Reset(blocker);
    return chain;
}

// Dropping the old connections first keeps a second call from running each handler twice for one
// event.
void MainMenuTutorialController::Subscribe() {
    _connections.DisconnectAll();
    _connections.Add(MainMenuTabManager::TabOpenedForTutorial.Subscribe([this](MainMenuTabButton* b) { OnTabOpened(b); }));
    _connections.Add(PerkDetailPopup::OpenedForTutorial.Subscribe([this] { OnPerkDetailOpened(); }));
    _connections.Add(PerkDetailPopup::ClosedForTutorial.Subscribe([this] { OnPerkDetailClosed(); }));
    _connections.Add(PerkManager::PerkPurchasedForTutorial.Subscribe([this] { OnPerkPurchased(); }));
    _connections.Add(TowerUpgradePopup::PopupOpenedForTutorial.Subscribe([this](BuildingId id) { OnUpgradePopupOpened(id); }));
    _connections.Add(TowerUpgradePopup::PopupClosedForTutorial.Subscribe([this] { OnUpgradePopupClosed(); }));
    _connections.Add(TowerUpgradePopup::ATowerUpgradedForTutorial.Subscribe([this] { OnTowerUpgraded(); }));
    _connections.Add(OwnedTowerCard::OnMenuOpened.Subscribe(
        [this](engine::ui::Button* upgrade, engine::ui::Button* remove, engine::ui::Button* add) { OnCardMenuOpened(upgrade, remove, add); }));
    _connections.Add(SupplyCrateElement::OpenedForTutorial.Subscribe([this] { OnChestOpened(); }));
    _connections.Add(InventoryTab::ATowerAddedOnDeck.Subscribe([this] { OnTowerAddedOnDeck(); }));
    _connections.Add(MainMenuLevelSelectionManager::PlayLevelButtonClicked.Subscribe([this] { OnPlayLevelButtonClicked(); }));
}

// The events are static and outlive this component, while the lambdas hold a bare this. A
// connection left in place would call into a destroyed object.
void MainMenuTutorialController::OnDestroy() { _connections.DisconnectAll(); }

// These are first look-ups only; OnTabOpened fetches the card and the chest button again before it
// points at them.
void MainMenuTutorialController::Initialize() {
    _machinegunTowerCard.Reset(FetchMachinegunCard());
    if (ShopTab* shop = _shopTab.Get()) _chestOpenButton.Reset(shop->GetSilverKeyUnlockedChestButton());
}

void MainMenuTutorialController::DoOnMainMenuPanelOpened() { TryStartLessonsFrom(Tutorial::UnlockPerkTutorial); }

// No mark is written here, so an unfinished lesson begins again at its tab button when the panel
// next opens.
void MainMenuTutorialController::OnMainMenuPanelClosing() { StopHandAndText(); }

// Starts one lesson at most. From OpenChest with its mark already set, the two lessons before it
// are passed over, OpenChest is passed over as completed, and AddTowerToDeckTutorial starts if its
// mark is missing.
void MainMenuTutorialController::TryStartLessonsFrom(Tutorial first) {
    bool reached = false;
    for (Tutorial lesson : Chain) {
        // Once true this stays true, so the lessons after the first one are considered as well.
        reached = reached || lesson == first;
        if (!reached || TutorialController::IsTutorialCompleted(lesson)) continue;
        // A player who already owns a perk learns nothing here until a perk is bought.
        if (lesson == Tutorial::UnlockPerkTutorial) {
            PerkManager* perks = PerkManager::Instance();
            // Returning, rather than going on with the loop, holds back the later lessons too.
            // OnPerkPurchased then takes the chain up at the tower lesson.
            if (perks && perks->AtLeastOnePerkUnlocked()) return;
        }
        StartLesson(lesson);
        return;
    }
}

// Shows the first step of a lesson, which points at a tab button. The steps inside the tab follow
// from OnTabOpened once that tab is opened.
void MainMenuTutorialController::StartLesson(Tutorial lesson) {
    switch (lesson) {
    case Tutorial::UnlockPerkTutorial: ShowStep(lesson, ObjectOf(_perksButton.Get()), "Tap 'Perks' to view perks"); break;
    case Tutorial::UpgradeTowerTutorial: ShowStep(lesson, ObjectOf(_inventoryButton.Get()), "Tap 'Inventory' to view towers"); break;
    case Tutorial::OpenChest: ShowStep(lesson, ObjectOf(_shopButton.Get()), "Tap 'Shop' to claim rewards!"); break;
    case Tutorial::AddTowerToDeckTutorial: ShowStep(lesson, ObjectOf(_inventoryButton.Get()), "Tap 'Inventory' to view towers"); break;
    case Tutorial::PlayLevelTutorial: ShowStep(lesson, ObjectOf(_mapButton.Get()), "Tap 'Battle' to start!"); break;
    default: return;
    }
    // Only a lesson that shows its hand holds the player to the tab bar.
    if (Active(lesson)) ToggleBlocker(true);
}

// Replaces whatever step is showing. The old step is cleared first, so if the new one is refused
// _shownStep stays empty and LateUpdate has nothing to bring back.
void MainMenuTutorialController::ShowStep(Tutorial lesson, engine::Object* target, const std::string& text) {
    StopHandAndText();
    TutorialController* steps = Steps();
    if (!steps || !steps->StartClickTutorial(lesson, target, text)) return;
    _shownStep = Step{lesson, engine::Ref<engine::Object>(target), text};
    // The lesson is under way, but its hand and text wait for the popup over them.
    if (CoveredByPopup(target)) {
        _waitingForPopups = true;
        // Takes the hand and text away but keeps _shownStep, which is what lets LateUpdate show
        // the step again. StopHandAndText would forget it.
        steps->CompleteTutorialStep();
    }
}

// Forgets the step as well as hiding it, so LateUpdate cannot bring it back once the popups are
// gone.
void MainMenuTutorialController::StopHandAndText() {
    _shownStep.reset();
    _waitingForPopups = false;
    if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
}

// Walks from the target up through its parents, and meeting the popup on the way means the target
// is part of it. A null target has no parents to walk, so it counts as covered whenever a popup is
// open.
bool MainMenuTutorialController::CoveredByPopup(const engine::Object* target) {
    TvkUIController* ui = TvkUIController::Instance();
    TvkPopupBase* popup = ui ? ui->CurrentPopup() : nullptr;
    if (!popup) return false;
    for (const engine::Object* o = target; o; o = o->Parent()) {
        if (o == popup->gameObject()) return false;
    }
    return true;
}

// True only while the hand is in click mode and aimed at the target of the stored step. LateUpdate
// therefore leaves the hand alone when something else is using it.
bool MainMenuTutorialController::HandOnShownStep() const {
    TutorialController* steps = Steps();
    TutorialUIController* tutorialUi = steps ? steps->UIController() : nullptr;
    TutorialHandBehaviour* hand = tutorialUi ? tutorialUi->Hand() : nullptr;
    return hand && _shownStep && hand->CurrentPlayMode() == TutorialHandBehaviour::PlayMode::Click &&
           hand->ClickTarget() == _shownStep->target.Get();
}

// Late in the frame, so that a popup opened during it never has the hand drawn over it.
void MainMenuTutorialController::LateUpdate() {
    if (!_shownStep) return;
    if (!_waitingForPopups) {
        if (HandOnShownStep() && CoveredByPopup(_shownStep->target.Get())) {
            _waitingForPopups = true;
            if (TutorialController* steps = Steps()) steps->CompleteTutorialStep();
        }
        return;
    }
    if (CoveredByPopup(_shownStep->target.Get())) return;
    // Copied before the reset because ShowStep takes the text by reference and clears _shownStep
    // itself. A reference into the old step would be left dangling.
    const Step step = *_shownStep;
    _shownStep.reset();
    _waitingForPopups = false;
    // A lesson that stopped being active while the popup was up is dropped instead of shown again.
    if (Active(step.lesson)) ShowStep(step.lesson, step.target.Get(), step.text);
}

// The blocker goes off first, and the next lesson turns it on again if it shows its hand. Skipping
// OpenChest, for example, goes on from AddTowerToDeckTutorial; skipping PlayLevelTutorial, the
// last in the chain, starts nothing.
void MainMenuTutorialController::SkipLesson(Tutorial lesson, const std::string& missing) {
    TvkLogger::LogWarning("Menu tutorial lesson " + TutorialController::NameOf(lesson) + " skipped: " + missing);
    ToggleBlocker(false);
    Finish(lesson);
    const auto* at = std::find(Chain.begin(), Chain.end(), lesson);
    if (at != Chain.end() && at + 1 != Chain.end()) TryStartLessonsFrom(*(at + 1));
}

// The handlers call this without asking whether the lesson is active. A player who buys a perk or
// upgrades a tower unprompted has that lesson marked as done too.
void MainMenuTutorialController::Finish(Tutorial lesson) {
    StopHandAndText();
    if (TutorialController* steps = Steps()) {
        steps->CompleteTutorial(lesson);
    } else {
        // The marks are the store's; they are written also while no step can be shown.
        engine::Preferences::Store().SetInt(TutorialController::BuildTutorialKeyFor(lesson), 1);
    }
}

bool MainMenuTutorialController::Active(Tutorial lesson) const {
    TutorialController* steps = Steps();
    return steps && steps->CheckIfActiveTutorialIs(lesson);
}

void MainMenuTutorialController::ToggleBlocker(bool show) {
    if (engine::ui::Image* blocker = _blockerImage.Get()) blocker->gameObject()->SetActive(show);
}

bool MainMenuTutorialController::BlockerShown() const {
    engine::ui::Image* blocker = _blockerImage.Get();
    return blocker && blocker->gameObject()->ActiveSelf();
}

// Handles the first row whose lesson is active and then returns. The upgrade and deck lessons
// share the inventory tab, so the active lesson, not the tab, decides what is pointed at.
void MainMenuTutorialController::OnTabOpened(MainMenuTabButton* button) {
    struct Row {
        Tutorial lesson;
        MainMenuTabButton* tab;
        const char* otherTabText;
    };
    const Row rows[] = {
        {Tutorial::UnlockPerkTutorial, _perksButton.Get(), "Tap 'Perks' to view perks"},
        {Tutorial::UpgradeTowerTutorial, _inventoryButton.Get(), "Tap 'Inventory' to view towers"},
        {Tutorial::OpenChest, _shopButton.Get(), "Tap 'Shop' to view items"},
        {Tutorial::PlayLevelTutorial, _mapButton.Get(), "Tap 'Battle' to see the next adventure"},
        {Tutorial::AddTowerToDeckTutorial, _inventoryButton.Get(), "Tap 'Inventory' to edit your deck"},
    };
    for (const Row& row : rows) {
        if (!Active(row.lesson)) continue;
        // The null test matters when the row's own tab is missing as well: two nulls would compare
        // equal and pass for the right tab.
        if (!button || button != row.tab) {
            ShowStep(row.lesson, ObjectOf(row.tab), row.otherTabText);
            ToggleBlocker(true);
            return;
        }
        // The next target lies inside the tab window, which the blocker covers, so the blocker has
        // to go before the player can tap it.
        ToggleBlocker(false);
        switch (row.lesson) {
        case Tutorial::UnlockPerkTutorial:
            // SkipLesson may start the next lesson at once. Returning with it keeps this loop from
            // reaching that lesson's row and handling the same tab opening a second time.
            if (!Shown(_perkToUnlockButton.Get())) return SkipLesson(row.lesson, "no perk to point at");
            ShowStep(row.lesson, ObjectOf(_perkToUnlockButton.Get()), "Tap this perk for details");
            return;
        case Tutorial::UpgradeTowerTutorial: {
            OwnedTowerCard* card = FetchMachinegunCard();
            if (!Shown(card)) return SkipLesson(row.lesson, "no machine-gun tower card in the deck");
            ShowStep(row.lesson, card->gameObject(), "Tap this card to select it");
            return;
        }
        case Tutorial::OpenChest: {
            ShopTab* shop = _shopTab.Get();
            // Fetched at every opening of the tab, so the hand gets the chest button the shop
            // offers now and not the one found by Initialize.
            _chestOpenButton.Reset(shop ? shop->GetSilverKeyUnlockedChestButton() : nullptr);
            if (!Shown(_chestOpenButton.Get())) return SkipLesson(row.lesson, "no supply crate in the shop");
            ShowStep(row.lesson, _chestOpenButton->gameObject(), "Tap 'Open' to unlock the chest!");
            StartRoutine(ScrollShopToChests());
            return;
        }
        case Tutorial::PlayLevelTutorial:
            if (!Shown(_playLevelButton.Get())) return SkipLesson(row.lesson, "no start button on the map");
            ShowStep(row.lesson, _playLevelButton->gameObject(), "Your next adventure awaits! Good Luck!");
            return;
        case Tutorial::AddTowerToDeckTutorial: {
            TowerCardsInventoryDisplayManager* reserve = _towerCardsInventoryDisplayManager.Get();
            _towerInReserve.Reset(reserve ? reserve->GetFirstTowerInReserve() : nullptr);
            if (!Shown(_towerInReserve.Get())) return SkipLesson(row.lesson, "no tower card in reserve");
            ShowStep(row.lesson, _towerInReserve->gameObject(), TowerInReserveText);
            // The step is shown at once and the routine shows it again after scrolling, because
            // the card may move under the hand.
            StartRoutine(ScrollToTowerInReserve());
            return;
        }
        default: return;
        }
    }
}

void MainMenuTutorialController::OnPerkDetailOpened() {
    if (!Active(Tutorial::UnlockPerkTutorial)) return;
    ShowStep(Tutorial::UnlockPerkTutorial, ObjectOf(FetchUnlockPerkButton()), "Tap 'Unlock' to unlock the perk!");
}

// Sends the player back to the perk if the details were closed without buying. After a purchase
// the lesson is finished, and the closing changes nothing.
void MainMenuTutorialController::OnPerkDetailClosed() {
    if (!Active(Tutorial::UnlockPerkTutorial)) return;
    ShowStep(Tutorial::UnlockPerkTutorial, ObjectOf(_perkToUnlockButton.Get()), "Tap this perk for details");
}

void MainMenuTutorialController::OnPerkPurchased() {
    Finish(Tutorial::UnlockPerkTutorial);
    TryStartLessonsFrom(Tutorial::UpgradeTowerTutorial);
}

// One menu serves two lessons: the upgrade lesson uses its upgrade button and the deck lesson its
// add button. The remove button has no part in either and is left unnamed.
void MainMenuTutorialController::OnCardMenuOpened(engine::ui::Button* upgradeButton, engine::ui::Button*,
                                                  engine::ui::Button* addButton) {
    if (Active(Tutorial::UpgradeTowerTutorial)) {
        ShowStep(Tutorial::UpgradeTowerTutorial, ObjectOf(upgradeButton), "Tap 'Upgrade' to reach Level 2!");
    } else if (Active(Tutorial::AddTowerToDeckTutorial)) {
        ShowStep(Tutorial::AddTowerToDeckTutorial, ObjectOf(addButton), "Tap 'Add' to place the tower in your deck");
    }
}

void MainMenuTutorialController::OnUpgradePopupOpened(const BuildingId& building) {
    // The lesson is about the machine-gun tower, so the popup of another tower does not move the
    // step on.
    if (!Active(Tutorial::UpgradeTowerTutorial) || building != BuildingId::MachineGunTower) return;
    ShowStep(Tutorial::UpgradeTowerTutorial, ObjectOf(FetchTowerUpgradeButton()), "Tap 'Upgrade' to level up");
}

void MainMenuTutorialController::OnUpgradePopupClosed() {
    if (!Active(Tutorial::UpgradeTowerTutorial)) return;
    // The card is looked up afresh, since the one tapped before may have been replaced while the
    // popup was open.
    ShowStep(Tutorial::UpgradeTowerTutorial, ObjectOf(FetchMachinegunCard()), "Tap this card to select it");
}

void MainMenuTutorialController::OnTowerUpgraded() {
    Finish(Tutorial::UpgradeTowerTutorial);
    // Finishing comes before the closing, or OnUpgradePopupClosed could still see the lesson as
    // active and point at the card again. Closing comes before the next lesson, so that its first
    // step is not held back by this popup.
    if (TvkUIController* ui = TvkUIController::Instance()) ui->CloseCurrentPopup();
    TryStartLessonsFrom(Tutorial::OpenChest);
}

void MainMenuTutorialController::OnChestOpened() {
    Finish(Tutorial::OpenChest);
    // The next lesson starts right away, but its step waits in LateUpdate while the earnings popup
    // covers it. When this routine closes the popup after 2 seconds, the step appears.
    StartRoutine(CloseEarningsPopupAfterDelay());
    TryStartLessonsFrom(Tutorial::AddTowerToDeckTutorial);
}

// A tab lays its content out only once it is shown: a frame has to pass, and the content has a
// height then (a few frames at most are waited for).
bool MainMenuTutorialController::LaidOut(const engine::ui::RectTransform* content, int framesWaited) {
    // Frame 0 does not count even if the content already has a height. With a height of 0, frames
    // 1 to 9 keep waiting and frame 10 goes on regardless, so an empty list cannot hold the
    // routine forever. Missing content ends the wait at once.
    return framesWaited >= 10 || !content || (framesWaited > 0 && content->Size().y > 0.0f);
}

engine::Routine MainMenuTutorialController::ScrollShopToChests() {
    // The tab is read through its reference again in each frame, and once more before scrolling,
    // because it may disappear during the wait.
    for (int frame = 0; !LaidOut(_shopTab ? _shopTab->_scrolledContent.Get() : nullptr, frame); ++frame) co_await engine::NextFrame{};
    if (ShopTab* shop = _shopTab.Get()) shop->SetShopScrollToChests();
}

engine::Routine MainMenuTutorialController::ScrollToTowerInReserve() {
    auto content = [this]() -> const engine::ui::RectTransform* {
        InventoryTab* inventory = _inventoryTab.Get();
        engine::ui::ScrollRect* scroll = inventory ? inventory->_scrollView.Get() : nullptr;
        return scroll ? scroll->Content() : nullptr;
    };
    for (int frame = 0; !LaidOut(content(), frame); ++frame) co_await engine::NextFrame{};
    OwnedTowerCard* card = _towerInReserve.Get();
    // Frames have passed since the tab was opened, so the card may be gone or the lesson over.
    // Showing the step then would bring back a finished lesson.
    if (!card || !Active(Tutorial::AddTowerToDeckTutorial)) co_return;
    // The hand and its text start again where the card now is.
    ScrollIntoView(card->gameObject());
    ShowStep(Tutorial::AddTowerToDeckTutorial, card->gameObject(), TowerInReserveText);
}

engine::Routine MainMenuTutorialController::CloseEarningsPopupAfterDelay() {
    co_await engine::WaitForSeconds(EarningsPopupCloseDelay);
    TvkUIController* ui = TvkUIController::Instance();
    // The player may have closed the earnings and opened something else during the delay. The key
    // test keeps that other popup open.
    if (ui && ui->CurrentPopupKey() == "EarningsDisplayPopup") ui->CloseCurrentPopup();
}

void MainMenuTutorialController::OnTowerAddedOnDeck() {
    Finish(Tutorial::AddTowerToDeckTutorial);
    TryStartLessonsFrom(Tutorial::PlayLevelTutorial);
}

// The last lesson of the chain, so nothing is started after it.
void MainMenuTutorialController::OnPlayLevelButtonClicked() { Finish(Tutorial::PlayLevelTutorial); }

// Works in the vertical direction only, and leaves the list where it is when the card is already
// wholly inside the viewport.
void MainMenuTutorialController::ScrollIntoView(engine::Object* card) {
    InventoryTab* inventory = _inventoryTab.Get();
    engine::ui::ScrollRect* scroll = inventory ? inventory->_scrollView.Get() : nullptr;
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    auto* rt = card->GetComponent<engine::ui::RectTransform>();
    if (!content || !rt || !scroll->Viewport()) return;
    const engine::ui::UIRect view = scroll->Viewport()->ScreenRect();
    const engine::ui::UIRect at = rt->ScreenRect();
    if (at.min.y >= view.min.y && at.max.y <= view.max.y) return;
    // The rectangles are in screen units and the anchored position in the content's own, so the
    // distance is divided by this scale. A scale of zero or less cannot be used for that.
    const float scale = content->ScreenScale().y;
    if (scale <= 0.0f) return;
    // Down the list is up the content: move it by the card's distance from the middle.
    const float delta = at.Center().y - view.Center().y;
    // With the card's centre at 200, the view's at 500 and a scale of 2, delta is -300 and the
    // content moves up by 150 of its units. That is 300 on the screen, which puts the card in the
    // middle.
    content->SetAnchoredPosition(content->AnchoredPosition() - glm::vec2(0.0f, delta / scale));
    // Ends any scrolling still under way, which would carry the card off again.
    scroll->StopMovement();
}

// Looks the card up at every call and overwrites the stored reference, so a card that is no longer
// in the deck gives null.
OwnedTowerCard* MainMenuTutorialController::FetchMachinegunCard() {
    auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get();
    _machinegunTowerCard.Reset(deck ? deck->GetMachinegunCard() : nullptr);
    return _machinegunTowerCard.Get();
}

// Searches for the popup only while no button is stored, and keeps what it finds. Null is a
// possible result and reaches ShowStep as a null target.
engine::ui::Button* MainMenuTutorialController::FetchTowerUpgradeButton() {
    if (!_towerUpgradeButton.Get()) {
        if (auto* popup = engine::FindObjectOfType<TowerUpgradePopup>(true)) _towerUpgradeButton = popup->_upgradeButton;
    }
    return _towerUpgradeButton.Get();
}

// Stored in the same way as the upgrade button, but reached through the popup's buy button, so
// either of the two may be missing.
engine::ui::Button* MainMenuTutorialController::FetchUnlockPerkButton() {
    if (!_unlockPerkButton.Get()) {
        if (auto* bubble = engine::FindObjectOfType<PerkDetailPopup>(true)) {
            if (PerkBuyButton* buy = bubble->_buyButton.Get()) _unlockPerkButton = buy->_self;
        }
    }
    return _unlockPerkButton.Get();
}

} // namespace varnok
