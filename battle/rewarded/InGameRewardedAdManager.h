#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace varnok {

class TowerBehaviour;

// Rations what a rewarded advertisement buys inside a battle: revives after the base has
// exploded, and a damage upgrade of one tower offered at the start of a card stage every so
// many waves. The used counts survive an app restart through the unfinished level.
class InGameRewardedAdManager : public GameSystemBase<InGameRewardedAdManager> {
public:
    engine::Event<TowerBehaviour*> ShowTowerUpgradePopupRequested;
    engine::Event<> HideTowerUpgradePopupRequested;

    int UsedReviveChanceCount = 0;
    int UsedUpgradeTowerChanceCount = 0;

    bool HasReviveChance() const;
    bool HasUpgradeTowerChance() const;
    void OnRewardedWatchedForRevive() { ++UsedReviveChanceCount; }
    void OnRewardedWatchedForTowerUpgrade(TowerBehaviour* tower);

    // Whether a tower upgrade may be offered at wave `waveNumber` of `waveCount`, the last bought
    // at wave `lastAccepted`; compared in single precision, and never with no waves.
    static bool OfferIntervalPassed(int waveNumber, int lastAccepted, int waveCount, float interval);

    // The tower whose upgrade is offered right now, none once the offer is withdrawn or bought.
    // A listener that came after the card stage began (a resumed battle's panel opens after its
    // first card stage has started) shows the offer from here.
    TowerBehaviour* OfferedTower() const;

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    void OnCardSelectionStarted();
    void OnBattleStageStarted();

    int _lastTowerOfferAcceptedWave = 0;
    engine::Ref<TowerBehaviour> _offeredTower;
    engine::ScopedConnection _cardSelectionConnection;
    engine::ScopedConnection _battleStageConnection;
};

} // namespace varnok
