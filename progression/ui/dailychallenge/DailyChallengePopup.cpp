/*
 * Builds the daily-challenge popup and fills it from the player's deck and the challenge
 * controller. Build lays out the widgets and stores references to them, Initialize connects the
 * two buttons, and DoBeforeOpening refreshes the start button, slots and remaining time on each
 * opening. The controller holds the chosen towers and decides whether a challenge may start; the
 * popup shows that state and passes the start request on.
 */
#include "progression/ui/dailychallenge/DailyChallengePopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "core/utils/TimeHelper.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/dailychallenge/DailyChallengeLayout.h"
#include "progression/ui/dailychallenge/TowerSelectionElement.h"
#include "progression/ui/popups/MenuPopupLook.h"

namespace varnok {

namespace {
// Constructed during static initialization, which enters Build in the registry under this name
// with no call from elsewhere in the file.
const TvkFrameRegistration registration("DailyChallengePopup", TvkFrameRegistry::Kind::Popup, 127, &DailyChallengePopup::Build);
} // namespace

void DailyChallengePopup::Initialize() {
    TvkPopupBase::Initialize();
    // Dropping the old connections first keeps a repeated Initialize from handling one click
    // twice.
    _buttons.DisconnectAll();
    if (auto* b = _startChallengeButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnStartChallengeButtonClicked(); }));
    if (auto* b = _closeButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { Close(); }));
}

void DailyChallengePopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    DailyChallengeController* daily = DailyChallengeController::Instance();
    // Without a controller the button is disabled too, as there is nothing to start.
    if (auto* b = _startChallengeButton.Get()) b->SetInteractable(daily && !daily->IsDailyChallengeCompleted());
    SetupSlots();
    UpdateRemainingTime();
}

// Matches slots to the deck by position: a deck of four cards unlocks slots 0 to 3 and locks 4 and
// 5. If the player data or the controller is missing, the slots are left as they were.
void DailyChallengePopup::SetupSlots() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    DailyChallengeController* daily = DailyChallengeController::Instance();
    if (!playerData || !daily) return;
    const std::vector<DeckSlot> deck = playerData->GetSelectedDeck();
    for (size_t i = 0; i < _towerSelectionElements.size(); ++i) {
        TowerSelectionElement* element = _towerSelectionElements[i].Get();
        if (!element) continue;
        element->Initialize(deck);
        if (i < deck.size()) {
            element->SetUnlocked();
            element->ShowPlusImage();
        } else {
            element->SetLocked();
        }
        // A locked slot, too, shows the tower stored for it: the challenge plays it. A tower
        // whose card has left the deck is neither shown nor played.
        BuildingId tower;
        // Comes after the lock state and the plus image, so that a stored tower is applied on top
        // of them.
        if (daily->TryGetChosenTower(element->Slot, tower)) element->SetTower(tower);
    }
}

// Writes the time left at the moment of the call; the text changes only when this is called again.
void DailyChallengePopup::UpdateRemainingTime() {
    DailyChallengeController* daily = DailyChallengeController::Instance();
    engine::ui::Text* t = _remainingTimeText.Get();
    if (!daily || !t) return;
    t->SetText(TimeHelper::FormatHoursMinutesSeconds(daily->GetRemainingTimeSpanToNextChallenge()));
}

void DailyChallengePopup::OnStartChallengeButtonClicked() {
    DailyChallengeController* daily = DailyChallengeController::Instance();
    if (!daily) return;
    std::string refusal;
    // A refused start shows the controller's reason and leaves the popup open, so the player can
    // change the towers and try again; only a successful start closes it.
    if (!daily->TryStartDailyChallenge(refusal)) {
        MidScreenMessage::Show(refusal);
        return;
    }
    Close();
}

engine::Object* DailyChallengePopup::Build(engine::Object* parent) {
    using L = DailyChallengeLayout;
    auto* popup = MenuPopupLook::Create<DailyChallengePopup>(parent, "DailyChallengePopup", L::PopupSize, "Daily Challenge");
    engine::Object* root = popup->gameObject();
    popup->_closeButton.Reset(MenuLook::CloseButton(root));
    MenuLook::Label(root, "Message", "Pick the towers for today's challenge", 22.0f, {0.5f, 1.0f}, {0.0f, -92.0f}, {440.0f, 36.0f},
                    MenuLook::MutedColor());

    engine::ui::RectTransform* slots = engine::ui::Widgets::CreateRect(root, "TowerSelectionElements");
    // Three slots of 128 and two gaps of 22 give 428, within the popup's width of 500. The height
    // on the next line counts two rows outright, so it must be changed along with SlotCount or
    // SlotColumns if the number of rows changes.
    const float width = L::SlotColumns * L::SlotSize.x + (L::SlotColumns - 1) * L::SlotGap;
    slots->Place({0.5f, 1.0f}, {0.0f, -L::SlotsTop}, {width, 2.0f * L::SlotSize.y + L::SlotGap});
    for (int i = 0; i < L::SlotCount; ++i) {
        // Fills row by row: index 4 gives column 1, row 1, placed at (150, -150) from the top left
        // corner, with y negative going down.
        const int column = i % L::SlotColumns;
        const int row = i / L::SlotColumns;
        TowerSelectionElement* element = TowerSelectionElement::Build(slots->gameObject(), "TowerSelectionElement" + std::to_string(i), i);
        element->gameObject()->GetComponent<engine::ui::RectTransform>()->Place(
            {0.0f, 1.0f}, {column * (L::SlotSize.x + L::SlotGap), -row * (L::SlotSize.y + L::SlotGap)},
            L::SlotSize);
        // Appended in index order, which SetupSlots relies on when it compares the position with
        // the deck size.
        popup->_towerSelectionElements.emplace_back(element);
    }

    MenuLook::Label(root, "NextChallenge", "Next challenge in", 22.0f, {0.5f, 0.0f}, {0.0f, 200.0f}, {400.0f, 32.0f}, MenuLook::MutedColor());
    // Created empty; UpdateRemainingTime fills it before the popup opens.
    popup->_remainingTimeText.Reset(
        MenuLook::Label(root, "RemainingTime", "", 40.0f, {0.5f, 0.0f}, {0.0f, 156.0f}, {300.0f, 52.0f}, MenuLook::TextColor()));
    popup->_startChallengeButton.Reset(MenuLook::ColorButton(root, "StartChallengeButton", "Start", {0.5f, 0.0f}, {0.0f, 40.0f},
                                                             L::StartButtonSize, MenuLook::GoodColor(), 34.0f));
    return root;
}

} // namespace varnok
