#include "progression/perks/PerkManager.h"

#include "core/gamesystem/GameSystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Debug.h"
#include "services/analytics/AnalyticsEvents.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {
const GameSystemTemplate<PerkManager> registration("PerkManager");
} // namespace

void PerkManager::OnInitialize() {
    // The owned list is the player data's; it must be there before the perks are asked for.
    PlayerData();
    Perks();
}

const PerkConfiguration& PerkManager::Perks() { return GameConfiguration::Current().PerkConfiguration(); }

PlayerDataController& PerkManager::PlayerData() { return PlayerDataController::Current(); }

const std::vector<PerkId>& PerkManager::UnlockedPerks() const { return PlayerData().GetUnlockedPerks(); }

bool PerkManager::IsUnlocked(const PerkId& perkId) const {
    const auto& owned = UnlockedPerks();
    return std::find(owned.begin(), owned.end(), perkId) != owned.end();
}

bool PerkManager::AtLeastOnePerkUnlocked() const { return !UnlockedPerks().empty(); }

bool PerkManager::IsPreRequisitesSatisfied(const PerkId& perkId) const {
    const PerkSpecification& perk = Perks().GetSpecificationOf(perkId);
    return !perk.HasPreRequisite() || IsUnlocked(perk.PreRequisite);
}

bool PerkManager::CanBeUnlocked(const PerkId& perkId) const {
    if (IsUnlocked(perkId) || !IsPreRequisitesSatisfied(perkId)) return false;
    return PlayerData().Inventory().Currencies().HasEnough(Perks().GetSpecificationOf(perkId).UnlockCost);
}

bool PerkManager::TryUnlockPerk(const PerkId& perkId) {
    if (!CanBeUnlocked(perkId)) return false;
    PlayerDataController& playerData = PlayerData();
    {
        // The payment and the perk are written together.
        PlayerDataController::ChangeBatch batch(playerData);
        playerData.Inventory().Currencies().SubtractUnsafe(Perks().GetSpecificationOf(perkId).UnlockCost);
        playerData.AddUnlockedPerk(perkId);
        batch.Commit();
    }
    PerkPurchasedForTutorial.Raise();
    SendPerkUnlockedEvent(perkId);
    return true;
}

void PerkManager::SendPerkUnlockedEvent(const PerkId& perkId) {
    // A player who buys a perk before any level has progress (a save edited by hand, or one
    // from before the tutorial counted) still gets the perk and the event, without the
    // progress parameter.
    const auto& progresses = PlayerData().GetPlayerData().LevelProgresses;
    if (progresses.empty()) {
        AnalyticsEvents::Send(AnalyticsEvents::PerkUnlocked(perkId.ToString()));
        return;
    }
    const auto [levelName, wave] = PlayerData().GetLatestLevelProgress();
    AnalyticsEvents::Send(AnalyticsEvents::PerkUnlocked(perkId.ToString(), levelName, wave));
}

bool PerkManager::IsThereAnyUnlockablePerk() const {
    const auto& perks = Perks().Perks();
    return std::any_of(perks.begin(), perks.end(), [this](const PerkSpecification& perk) { return CanBeUnlocked(perk.PerkId); });
}

} // namespace varnok
