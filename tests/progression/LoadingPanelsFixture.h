#pragma once

#include "services/ServiceTestSupport.h"

#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkUIController.h"
#include "core/utils/CollectionExtensions.h"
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
    std::vector<std::string> tips{"Tip one.", "Tip two.", "Tip three."};
    std::vector<std::string> loadTexts{"Loading one...", "Loading two..."};

    void SetUp() override {
        ServiceTest::SetUp();
        varnok::CustomSceneManager::ResetForTests();
        varnok::StartupLinks::Reset();
        varnok::UITweenAnimations::ResetScreenSize();
        varnok::CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(7));
        varnok::GameLoadingPanel::TextsSource = [this] { return varnok::GameLoadingPanel::LoadPanelTexts{tips, loadTexts}; };
        appServices->script.frames = 0;
        dependencies->script.frames = 0;
        remoteConfig->defaultsFrames = 0;
        remoteConfig->defaultFetch = {platform::StandInRemoteConfigService::Outcome::Success, 0};
        remoteConfig->activateFrames = 0;
        platform::MainThread::Reset();
        auto ads = platform::StandInAdMediation::Script::LoadOrDefault();
        ads.initializeDelaySeconds = 3.0f;
        mediation = std::make_shared<platform::StandInAdMediation>(ads);
        platform::AdMediationService::SetCurrent(mediation);
        auto shop = platform::StandInStore::Script::LoadOrDefault();
        shop.initializeDelaySeconds = 0.5f;
        store = std::make_shared<platform::StandInStore>(shop, nullptr);
        platform::StoreService::SetCurrent(store);
    }
    void TearDown() override {
        varnok::GameLoadingPanel::TextsSource = nullptr;
        varnok::CollectionExtensions::SetRandomSource(nullptr);
        varnok::CustomSceneManager::ResetForTests();
        ServiceTest::TearDown();
    }

    // Loads the menu and runs the host's start-up with the UI controller always on.
    void BootWithScreens() {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        varnok::GameSystemManager::SetConfigurationOverride(
            varnok::GameSystemConfiguration::FromLists({"TvkUIController"}, {}, {}));
        varnok::GameSystemManager::OnInitialize();
        ui = varnok::TvkUIController::Instance();
        ASSERT_NE(ui, nullptr);
        startup = varnok::GameSystemManager::TvkSdkInitializationController();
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
    float BarValue() const { return loadingPanel->_progressIndicator->CurrentFill(); }

    std::shared_ptr<platform::StandInAdMediation> mediation;
    std::shared_ptr<platform::StandInStore> store;
    varnok::TvkUIController* ui = nullptr;
    varnok::TvkSdkInitializationController* startup = nullptr;
    varnok::GameLoadingPanel* loadingPanel = nullptr;
};

} // namespace loadingtest
