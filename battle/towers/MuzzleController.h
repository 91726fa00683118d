#pragma once

#include "battle/towers/MuzzleBehaviour.h"
#include "battle/towers/TowerBehaviour.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace varnok {

// Hands out a launcher's muzzles in turn.
class MuzzleController : public engine::Component {
public:
    std::vector<engine::Ref<MuzzleBehaviour>> _muzzleBehaviours;

    // Null without muzzles.
    MuzzleBehaviour* GetNextMuzzle() {
        if (_muzzleBehaviours.empty()) return nullptr;
        MuzzleBehaviour* m = _muzzleBehaviours[static_cast<std::size_t>(_idx % static_cast<int>(_muzzleBehaviours.size()))].Get();
        ++_idx;
        return m;
    }
    int Index() const { return _idx; }
    // Advances the kicks of the launcher `tower`; true while one is still under way. Once every
    // muzzle rests the launcher stops ticking it until one of them kicks: a battle holds
    // hundreds of launchers, most of them between shots.
    bool Tick(float dt, TowerBehaviour& tower) {
        if (_heldCount != _muzzleBehaviours.size() || _heldData != _muzzleBehaviours.data()) Hold(tower);
        if (!_kicking) return false;
        bool kicking = false;
        for (auto& m : _muzzleBehaviours) {
            if (auto* muzzle = m.Get()) {
                muzzle->Tick(dt);
                kicking = kicking || muzzle->Kicking();
            }
        }
        _kicking = kicking;
        return kicking;
    }
    // One of its muzzles began a kick: the launcher ticks the drum again.
    void OnKickStarted();

private:
    // Its muzzles tell it of their kicks from now on; the next tick reads them all once.
    void Hold(TowerBehaviour& tower) {
        _tower.Reset(&tower);
        for (auto& m : _muzzleBehaviours) {
            if (auto* muzzle = m.Get()) muzzle->_heldBy.Reset(this);
        }
        _heldCount = _muzzleBehaviours.size();
        _heldData = _muzzleBehaviours.data();
        _kicking = true;
    }

    int _idx = 0;
    bool _kicking = true;
    // The launcher that ticks the drum, from its first tick on.
    engine::Ref<TowerBehaviour> _tower;
    std::size_t _heldCount = 0;
    const void* _heldData = nullptr;
};

} // namespace varnok
