/*
 * Covers the screen with the shared backdrop and a waiting line, then asks for the game scene. The
 * request waits for DoAfterOpening, so the opening comes before the switch.
 */
#include "progression/loading/LevelLoadingPanel.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Object.h"
#include "progression/loading/LoadingPanelLayout.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("LevelLoadingPanel", TvkFrameRegistry::Kind::Panel, 1, &LevelLoadingPanel::Build);
} // namespace

void LevelLoadingPanel::DoAfterOpening() {
    TvkPanelBase::DoAfterOpening();
    LoadLevel();
}

void LevelLoadingPanel::LoadLevel() { CustomSceneManager::LoadGameScene(); }

engine::Object* LevelLoadingPanel::Build(engine::Object* parent) {
    engine::Object* root = LoadingPanelLayout::BuildScenePanel(parent, "LevelLoadingPanel", LoadingPanelLayout::Current().levelLoadingText);
    // The fade is set on the panel component, so that has to be added first.
    LoadingPanelLayout::UseSceneFade(*root->AddComponent<LevelLoadingPanel>());
    return root;
}

} // namespace varnok
