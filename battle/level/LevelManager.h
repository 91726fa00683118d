#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "engine/Ref.h"

namespace varnok {

class VarnokLevelBehaviour;

// The battle scene's system that has the level loaded and initialised, and then serves it to
// every other battle system. It starts before the building manager, the camera and the
// in-battle rewarded chances, which read the level in their own start.
class LevelManager : public GameSystemBase<LevelManager> {
public:
    VarnokLevelBehaviour* LevelBehaviour() const { return _levelBehaviour.Get(); }
    // The level of the running battle, or null outside a battle.
    static VarnokLevelBehaviour* RunningLevel();

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::Ref<VarnokLevelBehaviour> _levelBehaviour;
};

} // namespace varnok
