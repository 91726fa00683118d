/*
 * Runs one place of the deck strip by switching a single card on and off over an empty slot. Build
 * makes the slot, its plus mark, the frame and the card; Initialize must then connect the card
 * before its remove button has any effect here. SetTower and ClearElement switch card and frame
 * together, and a removal request from the card is passed on with this place as its argument.
 */
#include "progression/ui/inventory/InventoryTabTowerSelectionElement.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/inventory/InventoryLayout.h"
#include "progression/ui/inventory/OwnedTowerCard.h"

namespace varnok {

namespace {
// BuildingId() returns a reference, so the answer for a place without a card needs an object that
// outlives the call.
const BuildingId& NoBuilding() {
    static const BuildingId none;
    return none;
}
} // namespace

void InventoryTabTowerSelectionElement::Initialize(int slotId) {
    _slot = slotId;
    if (OwnedTowerCard* card = _towerCard.Get()) {
        // One connection is held, so calling Initialize again replaces it and does not add a
        // second.
        _cardConnection = card->RemoveFromDeckButtonClicked.Subscribe([this] { OnRemoveFromDeckButtonClicked(); });
        card->Initialize();
    }
}

void InventoryTabTowerSelectionElement::ClearElement() {
    if (OwnedTowerCard* card = _towerCard.Get()) {
        // An open menu may hang on the menu layer, outside the card. Hiding the card alone would
        // leave it on screen, so it is brought back first.
        card->CloseMenuAtOnce();
        card->gameObject()->SetActive(false);
    }
    if (engine::Object* frame = _frame.Get()) frame->SetActive(false);
}

void InventoryTabTowerSelectionElement::SetTower(uint64_t towerInstanceId) {
    if (engine::Object* frame = _frame.Get()) frame->SetActive(true);
    if (OwnedTowerCard* card = _towerCard.Get()) {
        card->gameObject()->SetActive(true);
        // The true marks the card as being in the deck, so its menu offers Remove and not Add to
        // Deck.
        card->SetupCardView(towerInstanceId, true);
    }
}

// Decided by the card's own active flag. The ids stay on the card after ClearElement, so they do
// not tell whether the place is empty.
bool InventoryTabTowerSelectionElement::IsFilled() const {
    const OwnedTowerCard* card = _towerCard.Get();
    return card && card->gameObject()->ActiveSelf();
}

const BuildingId& InventoryTabTowerSelectionElement::BuildingId() const { return _towerCard ? _towerCard->BuildingId() : NoBuilding(); }

uint64_t InventoryTabTowerSelectionElement::ItemInstanceId() const { return _towerCard ? _towerCard->ItemInstanceId() : 0; }

InventoryTabTowerSelectionElement* InventoryTabTowerSelectionElement::Build(engine::Object* parent) {
    // The empty place: a dim slot with a plus, under the card that fills it.
    engine::ui::Image* slot = engine::ui::Widgets::CreatePanel(parent, "DeckPlace", engine::ui::Rgb(0x0E1322, 0.6f), MenuLook::SmallRadius);
    slot->rectTransform()->SetSizeDelta(InventoryLayout::CardSize);
    slot->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.12f), 2.0f);
    auto* le = slot->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = InventoryLayout::CardSize.x;
    le->preferredHeight = InventoryLayout::CardSize.y;
    auto* place = slot->gameObject()->AddComponent<InventoryTabTowerSelectionElement>();
    engine::ui::Image* plus = engine::ui::Widgets::CreatePanel(slot->gameObject(), "EmptyMark", engine::ui::Rgb(0xFFFFFF, 0.18f), 0.0f);
    plus->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    plus->SetIcon("+", 0.9f);
    plus->SetRaycastTarget(false);
    engine::ui::Image* frame = engine::ui::Widgets::CreatePanel(slot->gameObject(), "Frame", MenuLook::AccentColor(), MenuLook::SmallRadius + 4.0f);
    // The negative insets let the frame stand out 5 units on each side. The card is created after
    // it and covers the middle, so the frame shows as a border.
    frame->rectTransform()->Stretch(-5.0f, -5.0f, -5.0f, -5.0f);
    frame->SetRaycastTarget(false);
    place->_frame.Reset(frame->gameObject());
    OwnedTowerCard* card = OwnedTowerCard::Build(slot->gameObject());
    card->gameObject()->GetComponent<engine::ui::RectTransform>()->Stretch();
    place->_towerCard.Reset(card);
    return place;
}

} // namespace varnok
