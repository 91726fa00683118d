#include "app/GameStartup.h"

#include "app/AssetCheck.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Preferences.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Palette.h"
#include "progression/parameters/GameLoadingPanelParams.h"
#include "services/mediation/TvkThirdPartyPackageMediator.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"
#include "services/remoteconfig/TvkRemoteDataContainer.h"
#include "services/startup/TvkSdkInitializationController.h"

#include <memory>

namespace varnok {

namespace {
std::unique_ptr<TvkThirdPartyPackageMediator>& MediatorSlot() {
    static std::unique_ptr<TvkThirdPartyPackageMediator> mediator;
    return mediator;
}

engine::Connection& CompletedConnection() {
    static engine::Connection connection;
    return connection;
}

// The enemy health factor of remote configuration, or its local default when remote
// configuration never started.
float RemoteEnemyHealthMultiplier() {
    if (const TvkRemoteConfigController* controller = TvkRemoteConfigController::Instance()) {
        return controller->TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier();
    }
    return TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier();
}
} // namespace

TvkSdkInitializationController* GameStartup::TvkSdkInitializationController() { return TvkSdkInitializationController::Current(); }

TvkThirdPartyPackageMediator* GameStartup::ThirdPartyPackageMediator() { return MediatorSlot().get(); }

void GameStartup::ResetForTests() {
    CompletedConnection().Disconnect();
    MediatorSlot().reset();
    TvkSdkInitializationController::SetCurrent(nullptr);
}

void GameStartup::OnInitialize() {
    // 0. The engine's own data files are read now: a broken one stops the launch with its
    //    file and field instead of failing in the middle of a frame.
    engine::Palette::Reload();
    if (engine::Resources::Exists("PhysicsSettings")) engine::LayerMask::LoadSettings();
    //    So are the models, animations, particles, skies, UI sprites, enemy templates and the
    //    level and building files, which the screens and the battle would otherwise read only
    //    as they first draw them.
    AssetCheck::CheckAll();

    // 1-3. Frame rate, loop host and root object.
    GameSystemManager::CreateHost();

    // 4. The service start-up lives on the root object; the loading panel starts it.
    auto* startup = GameSystemManager::SelfObject()->AddComponent<varnok::TvkSdkInitializationController>();
    TvkSdkInitializationController::SetCurrent(startup);

    // 5. The one mediator between the purchase, advertisement and analytics services.
    MediatorSlot() = std::make_unique<TvkThirdPartyPackageMediator>();

    // The configuration reads the remote enemy health through the start-up, which knows the
    // service; a source set beforehand (tests) is kept.
    if (!GameConfiguration::HasRemoteHealthMultiplierSource()) {
        GameConfiguration::SetRemoteHealthMultiplierSource(RemoteEnemyHealthMultiplier);
    }

    // 6-8. The system lists, the always-on systems and those of the first scene. On a first
    //      launch what they write is the new save with its defaults: one step of the store,
    //      kept whole with one sync or not at all.
    if (PlayerDataController::IsFreshSave()) {
        engine::Preferences::Store().WriteTogether(GameSystemManager::StartSystems);
    } else {
        GameSystemManager::StartSystems();
    }

    // 9. The end of the service start-up leads to the first real screen, once.
    CompletedConnection().Disconnect();
    CompletedConnection() = startup->SdkInitializationCompleted.Subscribe([] {
        CompletedConnection().Disconnect();
        GameSystemManager::DoAfterSdkInitializationProcessEnded();
    });

    // 10. The loading panel carries the service start-up: it starts it a second after it has
    //     opened. Without a UI controller nothing opens, as for a key that names no frame.
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPanelWithParameters(std::make_shared<GameLoadingPanelParams>(startup));
    }
}

std::string GameStartup::EssentialFailure() {
    auto cause = [](const std::string& system) {
        if (auto failure = GameSystemManager::InitializationFailureOf(system)) return *failure;
        return std::string("it is not among the always-on systems of \"GameSystemsConfig\"");
    };
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (!configuration || !configuration->IsLoaded()) return "The game configuration could not be loaded: " + cause("GameConfiguration");
    if (const auto& failure = engine::Preferences::Store().Failure()) return "The saved game cannot be kept: " + *failure;
    const PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) return "The saved game could not be started: " + cause("PlayerDataController");
    return {};
}

} // namespace varnok
