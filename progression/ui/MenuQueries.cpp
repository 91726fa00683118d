#include "progression/ui/MenuQueries.h"

#include "data/playerdata/PlayerDataController.h"

namespace varnok {

namespace {

const ResourceType& Energy() {
    static const ResourceType energy("Energy");
    return energy;
}

MenuQueries::Functions StandIns() {
    MenuQueries::Functions f;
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
        player->SavePlayerData();
    };
    auto no = [] { return false; };
    f.idleRewardClaimable = no;
    f.weeklyLoginClaimable = no;
    f.waveRewardClaimable = no;
    f.dailyChallengeCompleted = no;
    f.anyUpgradeAvailable = no;
    f.anyFreeOrRewardedStock = no;
    f.anyUnlockablePerk = no;
    return f;
}

} // namespace

MenuQueries::Functions& MenuQueries::Get() {
    static Functions functions = StandIns();
    return functions;
}

void MenuQueries::Reset() { Get() = StandIns(); }

} // namespace varnok
