#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/inventory/ItemAndCount.h"
#include "engine/Event.h"

#include <vector>

namespace varnok {

// Watches the shop's grants and reports "TowerUnlocked" when a grant brings the player's
// first copies of a tower. Starts after the shop manager, whose grants it hears.
class DataTracker : public GameSystemBase<DataTracker> {
public:
    void OnShopItemGranted(const std::vector<ItemAndCount>& grantedItems);

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::ScopedConnection _shopItemGranted;
};

} // namespace varnok
