#pragma once

#include "services/AdsFixture.h"
#include "support/TouchInput.h"

#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "core/ui/UITweenAnimations.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <string>
#include <vector>

namespace testsupport {

// The game's screens on a 540x960 screen without drawing: the menu scene, the configuration,
// the save, sound and the UI controller with every registered frame, and a started
// advertisement controller on a network that always fills. The loading panel is closed at
// once, so the outside services are never started.
class ScreensFixture : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine::Screen::Set(540, 960);
        varnok::UITweenAnimations::ResetScreenSize();
        InstallTouchInput();
    }
    void TearDown() override {
        ResetTouchInput();
        AdsFixture::TearDown();
    }

    // `battleSystems` are the battle scene's, started when the game switches to it.
    void Boot(const std::vector<std::string>& extraSystems = {}, const std::vector<std::string>& battleSystems = {}) {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        std::vector<std::string> systems = {"GameConfiguration", "PlayerDataController", "TvkUIController", "SoundController"};
        systems.insert(systems.end(), extraSystems.begin(), extraSystems.end());
        varnok::GameSystemManager::SetConfigurationOverride(varnok::GameSystemConfiguration::FromLists(systems, {}, battleSystems));
        varnok::GameStartup::OnInitialize();
        ui = varnok::TvkUIController::Instance();
        ASSERT_NE(ui, nullptr);
        ui->CloseCurrentPanel();
        ads = varnok::TvkAdController::Instance();
        ASSERT_NE(ads, nullptr);
        ads->Initialize(nullptr);
        Frames(30);
    }

    std::string CurrentPanelKey() const {
        varnok::TvkPanelBase* p = ui ? ui->CurrentPanel() : nullptr;
        return p ? p->ContextKey() : std::string();
    }
    std::string CurrentPopupKey() const { return ui ? ui->CurrentPopupKey() : std::string(); }

    // One frame in which pointer 0 goes down or up at a point of a rectangle's centre.
    void Touch(engine::PointerPhase phase, const glm::vec2& screen) {
        engine::Input::Queue({0, phase, screen});
        Frames(1);
    }
    void Tap(const glm::vec2& screen) {
        Touch(engine::PointerPhase::Down, screen);
        Touch(engine::PointerPhase::Up, screen);
    }
    static glm::vec2 CentreOf(const engine::ui::RectTransform& rt) { return rt.ScreenRect().Center(); }

    varnok::TvkUIController* ui = nullptr;
    varnok::TvkAdController* ads = nullptr;
};

} // namespace testsupport
