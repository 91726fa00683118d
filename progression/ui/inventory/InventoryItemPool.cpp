/*
 * Hands out tower cards from two queues, one for owned and one for locked towers, and takes them
 * back for reuse. Initialize fills both ahead of time; when a queue runs dry, a Get method builds
 * another card, so the pool grows with demand. _menuLayer must be set before Initialize, because
 * each owned card copies it when made.
 */
#include "progression/ui/inventory/InventoryItemPool.h"

#include "engine/Object.h"
#include "progression/ui/inventory/InventoryLayout.h"
#include "progression/ui/inventory/LockedTowerCard.h"
#include "progression/ui/inventory/OwnedTowerCard.h"

namespace varnok {

namespace {

// Returns the longest-waiting card that still exists, dropping entries whose card has been
// destroyed, or null when none is left.
template <class Card>
Card* Take(std::deque<engine::Ref<Card>>& queue) {
    while (!queue.empty()) {
        Card* card = queue.front().Get();
        queue.pop_front();
        if (card) return card;
    }
    return nullptr;
}

} // namespace

void InventoryItemPool::Initialize() {
    for (int i = 0; i < InventoryLayout::PooledCards; ++i) {
        OwnedTowerCard* owned = InstantiateNewOwnedTowerCard();
        owned->gameObject()->SetActive(false);
        _ownedTowerCardPool.emplace_back(owned);
        LockedTowerCard* locked = InstantiateNewLockedTowerCard();
        locked->gameObject()->SetActive(false);
        _lockedTowerCardPool.emplace_back(locked);
    }
}

OwnedTowerCard* InventoryItemPool::InstantiateNewOwnedTowerCard() {
    OwnedTowerCard* card = OwnedTowerCard::Build(gameObject());
    card->_menuLayer = _menuLayer;
    card->Initialize();
    return card;
}

LockedTowerCard* InventoryItemPool::InstantiateNewLockedTowerCard() { return LockedTowerCard::Build(gameObject()); }

// The card comes back active but still under the pool's object; the caller places it.
OwnedTowerCard* InventoryItemPool::GetOwnedTowerCard() {
    OwnedTowerCard* card = Take(_ownedTowerCardPool);
    if (!card) card = InstantiateNewOwnedTowerCard();
    card->gameObject()->SetActive(true);
    return card;
}

LockedTowerCard* InventoryItemPool::GetLockedTowerCard() {
    LockedTowerCard* card = Take(_lockedTowerCardPool);
    if (!card) card = InstantiateNewLockedTowerCard();
    card->gameObject()->SetActive(true);
    return card;
}

// Release a card once per Get: the queue does not check for duplicates and would hand the same
// card out twice.
void InventoryItemPool::ReleaseOwnedTowerCard(OwnedTowerCard* card) {
    if (!card) return;
    // The open menu hangs in the menu layer, not under the card, so hiding the card alone would
    // leave it on screen.
    card->CloseMenuAtOnce();
    card->gameObject()->SetActive(false);
    card->transform().SetParent(&transform(), false);
    _ownedTowerCardPool.emplace_back(card);
}

void InventoryItemPool::ReleaseLockedTowerCard(LockedTowerCard* card) {
    if (!card) return;
    card->gameObject()->SetActive(false);
    card->transform().SetParent(&transform(), false);
    _lockedTowerCardPool.emplace_back(card);
}

} // namespace varnok
