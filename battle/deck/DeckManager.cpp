/*
 * Checks changes to the selected deck and passes the accepted ones to PlayerDataController, which
 * must exist before any call here. No copy of the deck is kept, so each call sees its current
 * state. Deck entries hold item instance ids, which are resolved through the inventory to a tower
 * specification whenever the tower kind or tier matters.
 */
#include "battle/deck/DeckManager.h"

#include "battle/SystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "progression/shared/MidScreenMessage.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

namespace {
const engine::TemplateRegistration registration = SystemTemplate<DeckManager>("DeckManager");

// Gives null when the item has no tower specification, so callers check the result before using
// it.
const TowerItemSpecification* TowerItemOf(uint64_t instanceId) {
    PlayerDataController& playerData = *PlayerDataController::Instance();
    const TowerItemSpecification* tower = nullptr;
    GameConfiguration::Current().ItemConfiguration().TryGetItemSpecification(playerData.Inventory().GetItemIdOf(instanceId), tower);
    return tower;
}
} // namespace

// Nothing is written until every check has passed. Only a clash of tower kinds shows the player a
// message; the other refusals just return false.
bool DeckManager::TryAddCardToDeck(uint64_t id) {
    PlayerDataController& playerData = *PlayerDataController::Instance();
    const auto& deck = playerData.GetSelectedDeck();
    if (static_cast<int>(deck.size()) >= SlotCount) return false;
    if (playerData.IsTowerSelectedForDeck(id)) return false;
    int slot = -1;
    if (!TryGetAvailableDeckSlot(slot)) return false;
    const TowerItemSpecification* added = TowerItemOf(id);
    if (!added) return false;
    for (const DeckSlot& entry : deck) {
        const TowerItemSpecification* tower = TowerItemOf(entry.ItemInstanceId);
        // Compares the tower kind, not the item, so two different items for the same tower clash
        // even if their tiers differ.
        if (tower && tower->RelatedTower == added->RelatedTower) {
            MidScreenMessage::Show("Cannot equip same type of towers!", 25.0f);
            return false;
        }
    }
    playerData.SetDeckSlot(slot, id);
    return true;
}

// Finds the lowest free slot whatever the order of the entries: with 0, 1 and 3 taken it gives 2,
// and with all six taken it gives -1 and false.
bool DeckManager::TryGetAvailableDeckSlot(int& slot) const {
    const auto& deck = PlayerDataController::Instance()->GetSelectedDeck();
    for (int i = 0; i < SlotCount; ++i) {
        if (std::none_of(deck.begin(), deck.end(), [i](const DeckSlot& s) { return s.Slot == i; })) {
            slot = i;
            return true;
        }
    }
    slot = -1;
    return false;
}

bool DeckManager::TryRemoveCardFromDeck(uint64_t itemInstanceId) {
    PlayerDataController& playerData = *PlayerDataController::Instance();
    // The last card stays, whatever id is passed.
    if (playerData.GetSelectedDeck().size() == 1) return false;
    playerData.DeleteItemFromDeckSlot(itemInstanceId);
    return true;
}

// Goes from the card to its building, then to the deck tower of that building. TryAddCardToDeck
// admits one tower of a kind, so the first match is enough.
ItemTier DeckManager::GetTierOfCard(const CardId& cardId) const {
    const BuildingId& building = GameConfiguration::Current().CardConfiguration().GetBuildingIdOfCard(cardId);
    for (const DeckSlot& entry : PlayerDataController::Instance()->GetSelectedDeck()) {
        const TowerItemSpecification* tower = TowerItemOf(entry.ItemInstanceId);
        if (tower && tower->RelatedTower == building) return tower->Tier;
    }
    throw std::invalid_argument(fmt::format("Could not find tier for {0}.", cardId.ToString()));
}

} // namespace varnok
