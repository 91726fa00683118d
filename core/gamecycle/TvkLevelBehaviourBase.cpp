#include "core/gamecycle/TvkLevelBehaviourBase.h"

namespace varnok {

void TvkLevelBehaviourBase::Initialize() {
    _currentSkybox = _skybox;
    SetIsInitialized(true);
}

} // namespace varnok
