#pragma once

// The menu as the game boots it, without the outside services: the menu scene, the always-on
// systems with the shipped configuration, a save, the UI controller with every frame of the
// game, and the loading panel put away.

#include "support/GameTestFixture.h"

#include "core/gamesystem/GameSystemConfiguration.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "core/ui/UITweenAnimations.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace menutest {

class MenuFixture : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        varnok::UITweenAnimations::ResetScreenSize();
    }

    // Starts the game's systems; a second call after ResetAll is a restart on the same store.
    void Boot(std::vector<std::string> extraSystems = {}) {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        std::vector<std::string> always{"GameConfiguration", "PlayerDataController", "TvkUIController", "SoundController",
                                        "HapticController"};
        always.insert(always.end(), extraSystems.begin(), extraSystems.end());
        varnok::GameSystemManager::SetConfigurationOverride(varnok::GameSystemConfiguration::FromLists(always, {}, {}));
        varnok::GameStartup::OnInitialize();
        ui = varnok::TvkUIController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(varnok::GameConfiguration::Instance()->IsLoaded());
        ASSERT_NE(varnok::PlayerDataController::Instance(), nullptr);
        // The loading panel would start the services; the menu tests do without them.
        ui->CloseCurrentPanel();
        Frames(30);
    }
    void Restart(std::vector<std::string> extraSystems = {}) {
        ResetAll();
        Boot(std::move(extraSystems));
    }

    template <class F> F* Frame() const { return ui->gameObject()->GetComponentInChildren<F>(true); }
    std::string CurrentPopupKey() const { return ui->CurrentPopupKey(); }
    std::string CurrentPanelKey() const {
        varnok::TvkPanelBase* p = ui->CurrentPanel();
        return p ? p->ContextKey() : std::string();
    }
    varnok::PlayerDataController& Player() { return *varnok::PlayerDataController::Instance(); }
    const varnok::GameConfiguration& Config() { return *varnok::GameConfiguration::Instance(); }
    // Lets every opening or closing animation finish.
    void Settle() { Frames(40); }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->Value() : std::string("<none>"); }
    // Whether the game's own log (TvkLogger) has a line with the text.
    bool GameLogged(const std::string& text) const {
        for (const std::string& l : log.gameLines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }

    varnok::TvkUIController* ui = nullptr;
};

} // namespace menutest
