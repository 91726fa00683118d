/*
 * Initialising a level publishes its sky first, so Initialized listeners find it already set.
 */
#include "core/gamecycle/TvkLevelBehaviourBase.h"

#include "engine/render/RenderSettings.h"

namespace varnok {

void TvkLevelBehaviourBase::Initialize() {
    _currentSkybox = _skybox;
    engine::RenderSettings::SetSkybox(_skybox);
    SetIsInitialized(true);
}

} // namespace varnok
