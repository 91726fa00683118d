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
    void Tick(float dt) {
        for (auto& m : _muzzleBehaviours) {
            if (auto* muzzle = m.Get()) muzzle->Tick(dt);
        }
    }

private:
    int _idx = 0;
};

} // namespace varnok
