#pragma once

#include "services/ServiceTestSupport.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkUIController.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "progression/loading/GameLoadingPanel.h"
#include "progression/loading/ProgressIndicator.h"

#include <memory>
#include <string>
#include <vector>

namespace loadingtest {

// The game as it boots: the menu scene with its service controllers, the UI controller with
// the game's own frames, and the host's start-up, on service stand-ins that answer at once,
// except the store (half a second) and the advertisements (three seconds), so that the bar is
// seen to fill in steps.
class LoadingPanelsTest : public servicetest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        varnok::CustomSceneManager::ResetForTests();
        varnok::GameConfiguration::ResetForTests();
        varnok::UITweenAnimations::ResetScreenSize();
        varnok::CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(7));
        appServices->script.frames = 0;
        dependencies->script.frames = 0;
        remoteConfig->defaultsFrames = 0;
        remoteConfig->defaultFetch = {platform::StandInRemoteConfigService::Outcome::Success, 0};
        remoteConfig->activateFrames = 0;
        UseShippedAdsAndStore(3.0f, 0.5f);
    }
    void TearDown() override {
        varnok::GameConfiguration::ResetForTests();
        varnok::CollectionExtensions::SetRandomSource(nullptr);
        varnok::CustomSceneManager::ResetForTests();
        ServiceTest::TearDown();
    }

    // Loads the menu and runs the host's start-up with the shipped configuration and the UI
    // controller always on.
    void BootWithScreens() {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        varnok::GameSystemManager::SetConfigurationOverride(
            varnok::GameSystemConfiguration::FromLists({"GameConfiguration", "TvkUIController"}, {}, {}));
        varnok::GameStartup::OnInitialize();
        ui = varnok::TvkUIController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(varnok::GameConfiguration::Instance(), nullptr);
        ASSERT_TRUE(varnok::GameConfiguration::Instance()->IsLoaded());
        startup = varnok::GameStartup::TvkSdkInitializationController();
        loadingPanel = ui->gameObject()->GetComponentInChildren<varnok::GameLoadingPanel>(true);
        ASSERT_NE(loadingPanel, nullptr);
    }

    // Runs frames until the predicate holds (at most `limit`); returns whether it did.
    template <class F>
    bool FramesUntil(F&& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    std::string CurrentPanelKey() const {
        varnok::TvkPanelBase* p = ui ? ui->CurrentPanel() : nullptr;
        return p ? p->ContextKey() : std::string();
    }
    bool StartupStarted() const { return TvkLogged("Sdk Initialization: Started sdk initialization process at: "); }
    const varnok::UiContentConfiguration& Content() const { return varnok::GameConfiguration::Instance()->UiContentConfiguration(); }
    float BarValue() const { return loadingPanel->_progressIndicator->CurrentFill(); }

    varnok::TvkUIController* ui = nullptr;
    varnok::TvkSdkInitializationController* startup = nullptr;
    varnok::GameLoadingPanel* loadingPanel = nullptr;
};

} // namespace loadingtest
