/*
 * Holds the table of functions behind the menu's questions and fills it with defaults. Each static
 * query in the class calls its entry through Get(), so replacing an entry changes the answer for
 * every later caller. The defaults look up their controllers when called, so one created later is
 * still found.
 */
#include "progression/ui/MenuQueries.h"

#include "data/playerdata/PlayerDataController.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/perks/PerkManager.h"

namespace varnok {

namespace {

const ResourceType& Energy() {
    static const ResourceType energy("Energy");
    return energy;
}

MenuQueries::Functions StandIns() {
    MenuQueries::Functions f;
    // Without a loaded save or currencies the answer is 0, as it is when the save has no energy
    // entry.
    f.energyAmount = [] {
        PlayerDataController* player = PlayerDataController::Instance();
        int amount = 0;
        if (player && player->HasPlayerData() && player->Inventory().HasCurrencies()) {
            player->Inventory().Currencies().TryGetAmount(Energy(), amount);
        }
        return amount;
    };
    f.spendEnergy = [](int amount) {
        PlayerDataController* player = PlayerDataController::Instance();
        if (!player || !player->HasPlayerData() || !player->Inventory().HasCurrencies()) return;
        player->Inventory().Currencies().SubtractUnsafe(Resource(Energy(), amount));
        // The save follows the subtraction directly, so callers need not save the spending
        // themselves.
        player->SavePlayerData();
    };
    auto no = [] { return false; };
    f.idleRewardClaimable = no;
    f.weeklyLoginClaimable = no;
    f.waveRewardClaimable = no;
    f.dailyChallengeCompleted = [] {
        DailyChallengeController* daily = DailyChallengeController::Instance();
        return daily && daily->IsDailyChallengeCompleted();
    };
    f.anyUpgradeAvailable = no;
    f.anyFreeOrRewardedStock = no;
    f.anyUnlockablePerk = [] {
        const PerkManager* perks = PerkManager::Instance();
        return perks && perks->IsThereAnyUnlockablePerk();
    };
    return f;
}

} // namespace

MenuQueries::Functions& MenuQueries::Get() {
    // Built on first use; the reference lets callers replace single entries in place.
    static Functions functions = StandIns();
    return functions;
}

void MenuQueries::Reset() { Get() = StandIns(); }

} // namespace varnok
