/*
 * Counts the rewarded revives and tower upgrades used in a battle and decides when an upgrade is
 * offered. The start of card selection may pick a tower and raise the show event; the start of the
 * battle stage withdraws the offer. Watching the advertisement spends a chance and records the
 * wave, from which the interval to the next offer is measured.
 */
#include "battle/rewarded/InGameRewardedAdManager.h"

#include "battle/combat/CombatLinks.h"
#include "battle/towers/TowerBehaviour.h"
#include "core/gamesystem/GameSystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/config/levels/LevelConfiguration.h"
#include "data/config/progression/InGameRewardedAdConfiguration.h"
#include "data/playerdata/PlayerDataController.h"

namespace varnok {

namespace {
const GameSystemTemplate<InGameRewardedAdManager> registration("InGameRewardedAdManager");

// Null when there is no game configuration; the chance checks then answer false.
const InGameRewardedAdConfiguration* Configuration() {
    GameConfiguration* configuration = GameConfiguration::Instance();
    return configuration ? &configuration->InGameRewardedAdConfiguration() : nullptr;
}
} // namespace

void InGameRewardedAdManager::OnInitialize() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (playerData && playerData->HasUnfinishedLevel()) {
        const UnfinishedLevelData* record = playerData->GetUnfinishedLevelData();
        UsedReviveChanceCount = record->UsedReviveChances;
        UsedUpgradeTowerChanceCount = record->UsedTowerUpgradeChances;
    }
    // The tutorial world returns before the subscriptions, so no tower upgrade is offered there.
    // The used counts have already been restored by then.
    if (playerData && playerData->GetSelectedWorldToPlay() == std::optional<std::string>("Tutorial")) return;
    CombatLinks& links = CombatLinks::Current();
    // The link may be null, in which case nothing is subscribed.
    if (engine::Event<>* cards = links.CardSelectionStageStarted())
        _cardSelectionConnection = cards->Subscribe([this] { OnCardSelectionStarted(); });
    if (engine::Event<>* battle = links.BattleStageStarted())
        _battleStageConnection = battle->Subscribe([this] { OnBattleStageStarted(); });
}

void InGameRewardedAdManager::OnShutdown() {
    _cardSelectionConnection.Disconnect();
    _battleStageConnection.Disconnect();
}

bool InGameRewardedAdManager::HasReviveChance() const {
    const InGameRewardedAdConfiguration* c = Configuration();
    return c && UsedReviveChanceCount < c->ReviveChanceCount;
}

bool InGameRewardedAdManager::HasUpgradeTowerChance() const {
    const InGameRewardedAdConfiguration* c = Configuration();
    return c && UsedUpgradeTowerChanceCount < c->UpgradeTowerChanceCount;
}

void InGameRewardedAdManager::OnRewardedWatchedForTowerUpgrade(TowerBehaviour* tower) {
    // The offer is cleared and the chance and wave are recorded before the tower reacts, so code
    // run by the upgrade already sees the new state. A null tower still spends the chance.
    _offeredTower.Reset();
    ++UsedUpgradeTowerChanceCount;
    _lastTowerOfferAcceptedWave = CombatLinks::Current().CurrentWaveNumber();
    if (tower) tower->OnUpgradedWithRewarded();
}

bool InGameRewardedAdManager::OfferIntervalPassed(int waveNumber, int lastAccepted, int waveCount, float interval) {
    if (waveCount <= 0) return false;
    const float n = static_cast<float>(waveCount);
    // With 20 waves, an interval of 0.25 and the last upgrade at wave 5, wave 9 gives 0.45 - 0.25
    // = 0.2 and is refused, while wave 10 gives exactly 0.25 and passes.
    return !(static_cast<float>(waveNumber) / n - static_cast<float>(lastAccepted) / n < interval);
}

void InGameRewardedAdManager::OnCardSelectionStarted() {
    if (!HasUpgradeTowerChance()) return;
    CombatLinks& links = CombatLinks::Current();
    GameConfiguration* configuration = GameConfiguration::Instance();
    const WorldSpecification* world = configuration ? configuration->LevelConfiguration().FindWorld(links.LevelName()) : nullptr;
    if (!world) return;
    // Configuration() can be dereferenced here because HasUpgradeTowerChance has already returned
    // true, which it does only with a configuration.
    if (!OfferIntervalPassed(links.CurrentWaveNumber(), _lastTowerOfferAcceptedWave, world->WaveCount(),
                             Configuration()->UpgradeTowerOfferInterval))
        return;
    TowerBehaviour* tower = nullptr;
    if (links.TryGetTowerSuitableForRewardedUpgrade(tower) && tower) {
        // Stored before the event is raised, so a listener that asks OfferedTower during the call
        // gets this tower.
        _offeredTower.Reset(tower);
        ShowTowerUpgradePopupRequested.Raise(tower);
    }
}

void InGameRewardedAdManager::OnBattleStageStarted() {
    // Withdrawing an offer spends no chance and leaves the last accepted wave alone, so the next
    // card selection can offer again.
    _offeredTower.Reset();
    HideTowerUpgradePopupRequested.Raise();
}

TowerBehaviour* InGameRewardedAdManager::OfferedTower() const { return _offeredTower.Get(); }

} // namespace varnok
