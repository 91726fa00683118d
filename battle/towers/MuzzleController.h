#pragma once

#include "battle/towers/MuzzleBehaviour.h"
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
    // Advances the kicks. Once every muzzle rests none is read again until one of them kicks:
    // a battle ticks hundreds of launchers, most of them between shots.
    void Tick(float dt) {
        if (_heldCount != _muzzleBehaviours.size() || _heldData != _muzzleBehaviours.data()) Hold();
        if (!_kicking) return;
        bool kicking = false;
        for (auto& m : _muzzleBehaviours) {
            if (auto* muzzle = m.Get()) {
                muzzle->Tick(dt);
                kicking = kicking || muzzle->Kicking();
            }
        }
        _kicking = kicking;
    }
    // One of its muzzles began a kick.
    void OnKickStarted() { _kicking = true; }

private:
    // Its muzzles tell it of their kicks from now on; the next tick reads them all once.
    void Hold() {
        for (auto& m : _muzzleBehaviours) {
            if (auto* muzzle = m.Get()) muzzle->_heldBy.Reset(this);
        }
        _heldCount = _muzzleBehaviours.size();
        _heldData = _muzzleBehaviours.data();
        _kicking = true;
    }

    int _idx = 0;
    bool _kicking = true;
    std::size_t _heldCount = 0;
    const void* _heldData = nullptr;
};

} // namespace varnok
