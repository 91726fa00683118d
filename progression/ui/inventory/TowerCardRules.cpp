#include "progression/ui/inventory/TowerCardRules.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/upgrades/UpgradeManager.h"

#include <algorithm>

namespace varnok {

namespace {

constexpr int DeckSlotCount = 6;

const TowerItemSpecification* TowerItemOf(uint64_t instanceId) {
    PlayerDataController* player = PlayerDataController::Instance();
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!player || !config) return nullptr;
    const TowerItemSpecification* tower = nullptr;
    config->ItemConfiguration().TryGetItemSpecification(player->Inventory().GetItemIdOf(instanceId), tower);
    return tower;
}

bool StandInTryAddCardToDeck(uint64_t id) {
    PlayerDataController& player = *PlayerDataController::Instance();
    const auto& deck = player.GetSelectedDeck();
    if (static_cast<int>(deck.size()) >= DeckSlotCount || player.IsTowerSelectedForDeck(id)) return false;
    int slot = 0;
    while (slot < DeckSlotCount && std::any_of(deck.begin(), deck.end(), [&](const DeckSlot& s) { return s.Slot == slot; })) ++slot;
    const TowerItemSpecification* added = TowerItemOf(id);
    if (slot == DeckSlotCount || !added) return false;
    for (const DeckSlot& s : deck) {
        const TowerItemSpecification* other = TowerItemOf(s.ItemInstanceId);
        if (other && other->RelatedTower == added->RelatedTower) {
            MidScreenMessage::Show("Cannot equip same type of towers!");
            return false;
        }
    }
    player.SetDeckSlot(slot, id);
    return true;
}

bool StandInTryRemoveCardFromDeck(uint64_t id) {
    PlayerDataController& player = *PlayerDataController::Instance();
    if (player.GetSelectedDeck().size() == 1) return false;
    player.DeleteItemFromDeckSlot(id);
    return true;
}

TowerCardRules::Functions Defaults() {
    TowerCardRules::Functions f;
    f.tryAddCardToDeck = StandInTryAddCardToDeck;
    f.tryRemoveCardFromDeck = StandInTryRemoveCardFromDeck;
    // A menu without the upgrade system (a start-up that failed) offers no upgrades.
    f.canUpgrade = [](uint64_t id) {
        const UpgradeManager* upgrades = UpgradeManager::Instance();
        return upgrades && upgrades->CanUpgrade(id);
    };
    f.upgradeRequirementsOf = [](uint64_t id) {
        const UpgradeManager* upgrades = UpgradeManager::Instance();
        return upgrades ? upgrades->GetUpgradeRequirementsOf(id) : TowerCardRules::Requirements{std::nullopt, Resource()};
    };
    return f;
}

} // namespace

TowerCardRules::Functions& TowerCardRules::Get() {
    static Functions functions = Defaults();
    return functions;
}

void TowerCardRules::Reset() { Get() = Defaults(); }

} // namespace varnok
