#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/PerkId.h"
#include "engine/Event.h"

#include <vector>

namespace varnok {

class PerkConfiguration;
class PlayerDataController;

// The rules and the purchase of perks: permanent bonuses bought once with coins or gems, in
// two chains where each perk needs the one before it. The battle reads the owned perks: the
// stat calculation takes their stats, the card count asks for PerkId::CardFourth.
class PerkManager : public GameSystemBase<PerkManager> {
public:
    // A perk was bought (the menu tutorial follows it).
    static inline engine::Event<> PerkPurchasedForTutorial;

    bool IsUnlocked(const PerkId& perkId) const;
    bool AtLeastOnePerkUnlocked() const;
    // No prerequisite, or the prerequisite is owned. A perk without a specification throws
    // the configuration's "No entry for PerkId [...]".
    bool IsPreRequisitesSatisfied(const PerkId& perkId) const;
    // Not owned, prerequisite owned and the currencies hold the unlock cost.
    bool CanBeUnlocked(const PerkId& perkId) const;
    // Pays, records (saved) and reports the perk when it can be unlocked; false and nothing
    // changed otherwise.
    bool TryUnlockPerk(const PerkId& perkId);
    // Some perk of the configuration, in its order, can be unlocked now (the tab's badge).
    bool IsThereAnyUnlockablePerk() const;

    // The owned perks in purchase order: the save's own list, so a purchase shows at once.
    const std::vector<PerkId>& UnlockedPerks() const;

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    static const PerkConfiguration& Perks();
    static PlayerDataController& PlayerData();
    static void SendPerkUnlockedEvent(const PerkId& perkId);
};

} // namespace varnok
