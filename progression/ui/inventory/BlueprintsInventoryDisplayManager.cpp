/*
 * Rebuilds the tiles of the owned tower fragments from the player's inventory.
 */
#include "progression/ui/inventory/BlueprintsInventoryDisplayManager.h"

#include "data/playerdata/PlayerDataController.h"
#include "progression/ui/widgets/ItemIndicator.h"

namespace varnok {

void BlueprintsInventoryDisplayManager::UpdateIndicators() {
    // PopulateInventory removes nothing itself, so without this the tiles of the last fill would
    // remain beside the new ones.
    ClearIndicators();
    PopulateInventory();
}

void BlueprintsInventoryDisplayManager::PopulateInventory() {
    _blueprintInventoryDisplayElements.SetParent(_blueprintsContentParent.Get(), _indicatorSize);
    for (const IReadOnlyInventoryItem* item : PlayerDataController::Instance()->Inventory().GetOwnedTowerFragments()) {
        _blueprintInventoryDisplayElements.AddItem(item->ItemId(), item->Amount());
    }
}

} // namespace varnok
