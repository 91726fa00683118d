/*
 * Ties a shop offer to progress on one level; while no player data is loaded, an offer that names
 * a level stays locked.
 */
#include "data/config/items/ItemUnlockPrequisites.h"

#include "data/playerdata/PlayerDataController.h"

namespace varnok {

bool ItemUnlockPrequisites::IsUnlocked() const {
    if (_levelId.empty()) return true;
    const PlayerDataController* playerData = PlayerDataController::Instance();
    int maxReachedWave = 0;
    return playerData && playerData->HasPlayerData() && playerData->TryGetProgressOfLevel(_levelId, maxReachedWave);
}

} // namespace varnok
