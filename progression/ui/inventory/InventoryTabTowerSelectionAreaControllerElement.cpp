/*
 * Keeps the places of the deck strip showing what the saved deck holds. PopulateCardSelectionAreas
 * gives each place its slot number and listens for its removal request; after that, adding and
 * removing first ask TowerCardRules and touch the places only if it agrees. UpdateSelectedDeckView
 * redraws the strip from the save and needs a player controller to exist.
 */
#include "progression/ui/inventory/InventoryTabTowerSelectionAreaControllerElement.h"

#include "data/playerdata/PlayerDataController.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionElement.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/inventory/TowerCardRules.h"

namespace varnok {

void InventoryTabTowerSelectionAreaControllerElement::PopulateCardSelectionAreas() {
    // Dropping the old connections first keeps a second Initialize from handling one removal
    // twice.
    _placeConnections.DisconnectAll();
    for (size_t i = 0; i < _towerSelectionElements.size(); ++i) {
        InventoryTabTowerSelectionElement* place = _towerSelectionElements[i].Get();
        // A missing place is skipped but keeps its index, so the places after it do not shift to
        // other slots.
        if (!place) continue;
        _placeConnections.Add(place->RemoveFromDeckTriggered.Subscribe([this](InventoryTabTowerSelectionElement* p) { OnRemoveFromDeckTriggered(p); }));
        place->Initialize(static_cast<int>(i));
    }
}

bool InventoryTabTowerSelectionAreaControllerElement::TryAddCardToTheDeck(uint64_t itemInstanceId, const BuildingId& buildingId) {
    if (!TowerCardRules::TryAddCardToDeck(itemInstanceId)) return false;
    InventoryTabTowerSelectionElement* empty = nullptr;
    // A tower kind that is already in the strip keeps its place, and the first empty place is just
    // remembered for the case that no place matches. With place 0 empty and the same building in
    // place 2, the card goes to place 2.
    for (const auto& ref : _towerSelectionElements) {
        InventoryTabTowerSelectionElement* place = ref.Get();
        if (!place) continue;
        if (place->IsFilled() && place->BuildingId() == buildingId) {
            // Clearing first closes a menu still open for the outgoing card.
            place->ClearElement();
            place->SetTower(itemInstanceId);
            return false;
        }
        if (!empty && !place->IsFilled()) empty = place;
    }
    if (empty) empty->SetTower(itemInstanceId);
    else MidScreenMessage::Show("Deck is Full...");
    return true;
}

OwnedTowerCard* InventoryTabTowerSelectionAreaControllerElement::GetMachinegunCard() const {
    for (const auto& ref : _towerSelectionElements) {
        InventoryTabTowerSelectionElement* place = ref.Get();
        if (place && place->TowerCard() && place->TowerCard()->BuildingId() == BuildingId::MachineGunTower) return place->TowerCard();
    }
    return nullptr;
}

void InventoryTabTowerSelectionAreaControllerElement::UpdateSelectedDeckView() {
    // Everything is emptied before the save is read, so a slot missing from the saved deck ends up
    // empty.
    for (const auto& ref : _towerSelectionElements) {
        if (InventoryTabTowerSelectionElement* place = ref.Get()) place->ClearElement();
    }
    for (const DeckSlot& slot : PlayerDataController::Instance()->GetSelectedDeck()) {
        if (slot.Slot < 0 || slot.Slot >= static_cast<int>(_towerSelectionElements.size())) continue;
        if (InventoryTabTowerSelectionElement* place = _towerSelectionElements[slot.Slot].Get()) place->SetTower(slot.ItemInstanceId);
    }
}

void InventoryTabTowerSelectionAreaControllerElement::OnRemoveFromDeckTriggered(InventoryTabTowerSelectionElement* place) {
    // The instance id is read while the place still shows the card. Listeners hear of the removal
    // after the place is cleared, and not at all if the rules refuse.
    if (!place || !TowerCardRules::TryRemoveCardFromDeck(place->ItemInstanceId())) return;
    place->ClearElement();
    ATowerRemovedFromDeck.Raise();
}

} // namespace varnok
