#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/config/items/ItemTier.h"
#include "data/ids/CardId.h"

#include <cstdint>

namespace varnok {

// The rules of the deck: at most six tower cards, at most one of each kind, never empty. The
// deck itself lives in the save.
class DeckManager : public GameSystemBase<DeckManager> {
public:
    static constexpr int SlotCount = 6;

    bool TryAddCardToDeck(uint64_t itemInstanceIdToAdd);
    bool TryGetAvailableDeckSlot(int& slot) const;
    bool TryRemoveCardFromDeck(uint64_t itemInstanceId);
    // std::invalid_argument ("Could not find tier for {0}.") when the card's tower is not in the deck.
    ItemTier GetTierOfCard(const CardId& cardId) const;

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}
};

} // namespace varnok
