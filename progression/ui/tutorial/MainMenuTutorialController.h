#pragma once

#include "battle/tutorial/TutorialController.h"
#include "data/ids/BuildingId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <optional>
#include <string>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
} // namespace engine::ui

namespace varnok {

class InventoryTab;
class InventoryTabTowerSelectionAreaControllerElement;
class MainMenuPanel;
class MainMenuTabButton;
class OwnedTowerCard;
class ShopTab;
class TowerCardsInventoryDisplayManager;

// Leads a new player through the menus one lesson at a time: unlock a perk, upgrade a tower,
// open a chest, add a tower to the deck, start a level. The stored marks drive it, so it goes on
// at the first missing lesson whenever the main menu opens. A lesson whose target this save
// cannot show (no machine-gun card in the deck, no tower in reserve, no chest) is skipped: it is
// logged and marked done, and the chain goes on with the next. A popup over the main panel
// (the new chapter, the earnings of a chest) hides the step it covers until the popups are gone.
class MainMenuTutorialController : public engine::Component {
public:
    using Tutorial = TutorialController::Tutorial;

    engine::Ref<MainMenuTabButton> _perksButton;
    engine::Ref<MainMenuTabButton> _inventoryButton;
    engine::Ref<MainMenuTabButton> _shopButton;
    engine::Ref<MainMenuTabButton> _mapButton;
    engine::Ref<engine::ui::Button> _perkToUnlockButton;
    engine::Ref<InventoryTabTowerSelectionAreaControllerElement> _inventoryTabTowerSelectionAreaControllerElement;
    engine::Ref<TowerCardsInventoryDisplayManager> _towerCardsInventoryDisplayManager;
    engine::Ref<ShopTab> _shopTab;
    engine::Ref<engine::ui::Button> _playLevelButton;
    engine::Ref<engine::ui::Button> _unlockPerkButton;
    engine::Ref<engine::ui::Button> _towerUpgradeButton;
    engine::Ref<engine::ui::Image> _blockerImage;
    engine::Ref<OwnedTowerCard> _machinegunTowerCard;
    engine::Ref<OwnedTowerCard> _towerInReserve;
    engine::Ref<engine::ui::Button> _chestOpenButton;

    static constexpr float EarningsPopupCloseDelay = 2.0f;
    static constexpr const char* TowerInReserveText = "Tap the tower in your inventory";

    void Initialize();
    void DoOnMainMenuPanelOpened();
    void OnMainMenuPanelClosing();

    bool BlockerShown() const;
    std::string TypeName() const override { return "MainMenuTutorialController"; }

    // The chain of this main-menu panel, its layout taken from the panel's screens, and the seam
    // of the panel pointed at it.
    static MainMenuTutorialController* AttachTo(MainMenuPanel& panel);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    // Starts the first lesson, from `first` on in the chain's order, whose mark is missing.
    void TryStartLessonsFrom(Tutorial first);
    void StartLesson(Tutorial lesson);
    void ShowStep(Tutorial lesson, engine::Object* target, const std::string& text);
    void StopHandAndText();
    // Whether a popup lies over the target (a target inside the popup itself is not covered).
    static bool CoveredByPopup(const engine::Object* target);
    bool HandOnShownStep() const;
    // This save cannot show the lesson: logged, marked done, and on to the next one.
    void SkipLesson(Tutorial lesson, const std::string& missing);
    void Finish(Tutorial lesson);
    void ToggleBlocker(bool show);
    bool Active(Tutorial lesson) const;

    void OnTabOpened(MainMenuTabButton* button);
    void OnPerkDetailOpened();
    void OnPerkDetailClosed();
    void OnPerkPurchased();
    void OnUpgradePopupOpened(const BuildingId& building);
    void OnUpgradePopupClosed();
    void OnTowerUpgraded();
    void OnCardMenuOpened(engine::ui::Button* upgradeButton, engine::ui::Button* removeButton, engine::ui::Button* addButton);
    void OnChestOpened();
    void OnTowerAddedOnDeck();
    void OnPlayLevelButtonClicked();
    engine::Routine CloseEarningsPopupAfterDelay();
    static bool LaidOut(const engine::ui::RectTransform* content, int framesWaited);
    engine::Routine ScrollShopToChests();
    engine::Routine ScrollToTowerInReserve();

    // The cards are rebuilt with every change of the inventory, so they are looked up when used.
    OwnedTowerCard* FetchMachinegunCard();
    engine::ui::Button* FetchTowerUpgradeButton();
    engine::ui::Button* FetchUnlockPerkButton();

    // The reserve may be longer than the screen: the card the hand points at is scrolled to.
    void ScrollIntoView(engine::Object* card);

    // The step on screen, kept so that it can come back after the popups that hid it.
    struct Step {
        Tutorial lesson = Tutorial::UnlockPerkTutorial;
        engine::Ref<engine::Object> target;
        std::string text;
    };
    std::optional<Step> _shownStep;
    bool _waitingForPopups = false;

    engine::Ref<InventoryTab> _inventoryTab;
    engine::ConnectionList _connections;
    engine::Ref<MainMenuPanel> _panel;
};

} // namespace varnok
