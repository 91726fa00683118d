/*
 * Covers the screen with the shared backdrop and a waiting line, then asks for the main menu
 * scene. As the request is made in DoAfterOpening, the panel has opened before the switch begins.
 */
#include "progression/loading/MainMenuLoadingPanel.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Object.h"
#include "progression/loading/LoadingPanelLayout.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("MainMenuLoadingPanel", TvkFrameRegistry::Kind::Panel, 2, &MainMenuLoadingPanel::Build);
} // namespace

void MainMenuLoadingPanel::DoAfterOpening() {
    TvkPanelBase::DoAfterOpening();
    LoadMainMenu();
}

void MainMenuLoadingPanel::LoadMainMenu() { CustomSceneManager::LoadMainMenuScene(); }

engine::Object* MainMenuLoadingPanel::Build(engine::Object* parent) {
    engine::Object* root = LoadingPanelLayout::BuildScenePanel(parent, "MainMenuLoadingPanel", LoadingPanelLayout::Current().mainMenuLoadingText);
    // Sets the fade on the component just added; the root object alone does not carry it.
    LoadingPanelLayout::UseSceneFade(*root->AddComponent<MainMenuLoadingPanel>());
    return root;
}

} // namespace varnok
