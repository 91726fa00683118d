#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <deque>

namespace varnok {

class LockedTowerCard;
class OwnedTowerCard;

// The reserve's cards, made ahead and reused: idle cards wait hidden under the pool's own
// object, first released, first taken again.
class InventoryItemPool : public engine::Component {
public:
    void Initialize();
    OwnedTowerCard* GetOwnedTowerCard();
    LockedTowerCard* GetLockedTowerCard();
    // A card whose menu is open comes back closed.
    void ReleaseOwnedTowerCard(OwnedTowerCard* card);
    void ReleaseLockedTowerCard(LockedTowerCard* card);

    size_t IdleOwnedCards() const { return _ownedTowerCardPool.size(); }
    size_t IdleLockedCards() const { return _lockedTowerCardPool.size(); }
    std::string TypeName() const override { return "InventoryItemPool"; }

    // Where the cards' open menus hang (see OwnedTowerCard).
    engine::Ref<engine::Object> _menuLayer;

private:
    OwnedTowerCard* InstantiateNewOwnedTowerCard();
    LockedTowerCard* InstantiateNewLockedTowerCard();

    std::deque<engine::Ref<OwnedTowerCard>> _ownedTowerCardPool;
    std::deque<engine::Ref<LockedTowerCard>> _lockedTowerCardPool;
};

} // namespace varnok
