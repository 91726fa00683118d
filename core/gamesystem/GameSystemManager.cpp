/*
 * Creates, registers and destroys the game systems held in two static lists, one always-on and one
 * for the active scene. CreateHost comes before StartSystems, because new systems are placed under
 * the root object it makes and their hooks go to the loop it initialises. A scene switch shuts
 * down and refills only the scene list. A system that throws while initialising is logged and
 * recorded but stays listed, whereas a template without a system or an unknown scene name throws
 * to the caller.
 */
#include "core/gamesystem/GameSystemManager.h"

#include "core/gamecycle/TvkGameController.h"
#include "core/gamesystem/CustomSceneManager.h"
#include "core/gamesystem/Loop.h"
#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Templates.h"

#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

void GameSystemManager::SetConfigurationOverride(std::optional<GameSystemConfiguration> config) {
    // Takes effect at the next StartSystems, which then does not read the data file; passing an
    // empty optional brings the file back.
    _configOverride = std::move(config);
}

void GameSystemManager::ResetForTests() {
    _alwaysOnSystems.clear();
    _sceneSystems.clear();
    _selfObject.Reset();
    _config = GameSystemConfiguration();
    _configOverride.reset();
    _initializationFailures.clear();
}

void GameSystemManager::InitializeSystems(const std::vector<std::string>& templates, SystemList& holder) {
    // Earlier references are dropped without a shutdown, so a list that still holds live systems
    // has to go through ShutdownSystems first.
    holder = SystemList();
    holder.reserve(templates.size());
    for (const std::string& name : templates) {
        // Creating the copy is not guarded: a broken list ends the whole operation.
        engine::Object* copy = engine::Templates::Instantiate(name, _selfObject.Get());
        auto* system = copy->GetComponent<GameSystemBase<>>();
        if (!system) throw std::invalid_argument("The template \"" + name + "\" holds no game system.");
        // Listed before it is initialised, so a system whose Initialize fails is still shut down
        // and destroyed with the rest. Each system is initialised before the next is created: it
        // can look up those earlier in the list, but later ones do not exist yet.
        holder.emplace_back(system);
        InitializeSystem(*system);
    }
}

void GameSystemManager::InitializeSystem(GameSystemBase<>& system) {
    try {
        system.Initialize();
    } catch (const std::exception& e) {
        engine::Debug::LogError("Initialization of " + system.Name() + " failed");
        engine::Debug::LogException(e);
        // emplace keeps the first reason when the same name fails again, for example after a later
        // scene switch.
        _initializationFailures.emplace(system.Name(), e.what());
    } catch (...) {
        engine::Debug::LogError("Initialization of " + system.Name() + " failed");
        _initializationFailures.emplace(system.Name(), "an unknown error");
    }
}

std::optional<std::string> GameSystemManager::InitializationFailureOf(const std::string& systemName) {
    auto it = _initializationFailures.find(systemName);
    if (it == _initializationFailures.end()) return std::nullopt;
    return it->second;
}

void GameSystemManager::RegisterSystemLoops(const SystemList& list) {
    for (const auto& ref : list) {
        GameSystemBase<>* system = ref.Get();
        if (!system) continue;
        // The loop entry holds a Ref instead of the raw pointer, so if the system is destroyed
        // while still registered the entry throws a clear error rather than calling through a
        // dangling pointer. The hook is a pointer to a virtual member of the base, so the call
        // reaches the concrete system's override.
        engine::Ref<GameSystemBase<>> target(system);
        auto call = [target](void (GameSystemBase<>::*hook)()) {
            return [target, hook] {
                GameSystemBase<>* s = target.Get();
                if (!s) throw std::logic_error("The game system of this loop entry no longer exists.");
                (s->*hook)();
            };
        };
        Loop::RegisterUpdate(call(&GameSystemBase<>::OnUpdate), system->Name(), system);
        Loop::RegisterFixedUpdate(call(&GameSystemBase<>::OnFixedUpdate), system->Name(), system);
        Loop::RegisterLateUpdate(call(&GameSystemBase<>::OnLateUpdate), system->Name(), system);
    }
}

void GameSystemManager::UnRegisterSystemLoops(const SystemList& list) {
    for (const auto& ref : list) {
        GameSystemBase<>* system = ref.Get();
        if (!system) continue;
        // By identity: a system of the same type in another list keeps its entries.
        Loop::UnRegisterUpdate(system->Name(), system);
        Loop::UnRegisterFixedUpdate(system->Name(), system);
        Loop::UnRegisterLateUpdate(system->Name(), system);
    }
}

void GameSystemManager::ShutdownSystems(SystemList& list) {
    // All hooks of the list are removed before the first Shutdown, so no loop entry is left
    // pointing at a system that has been shut down or destroyed. It also has to happen while the
    // systems exist, since removal needs their name and identity and skips dead references.
    UnRegisterSystemLoops(list);
    for (const auto& ref : list) {
        GameSystemBase<>* system = ref.Get();
        if (!system) continue;
        // Each shutdown is guarded like each start, so one failure cannot leave the rest alive.
        try {
            system->Shutdown();
        } catch (const std::exception& e) {
            engine::Debug::LogError("Shutdown of " + system->Name() + " failed");
            engine::Debug::LogException(e);
        } catch (...) {
            engine::Debug::LogError("Shutdown of " + system->Name() + " failed");
        }
        // Outside the try block, so the object is destroyed even when its Shutdown threw.
        engine::Object::Destroy(system->gameObject());
    }
    list.clear();
}

void GameSystemManager::StartCurrentSceneSystems() {
    const std::string scene = CustomSceneManager::CurrentSceneName();
    if (scene == CustomSceneManager::MainMenuSceneName) {
        InitializeSystems(_config.MainSceneSystems(), _sceneSystems);
        RegisterSystemLoops(_sceneSystems);
    } else if (scene == CustomSceneManager::GameSceneName) {
        InitializeSystems(_config.GameSceneSystem(), _sceneSystems);
        RegisterSystemLoops(_sceneSystems);
        if (TvkGameController* controller = TvkGameController::Instance()) {
            // Comes last, once the battle systems have been through Initialize and have their loop
            // hooks, so the level starts with them in place. If no level was loaded beforehand,
            // StartLevel logs an error and does nothing.
            controller->StartLevel();
        } else {
            engine::Debug::LogError("There is no level-cycle controller to start the level.");
        }
    } else {
        throw std::invalid_argument("Unknown scene name: " + scene);
    }
}

void GameSystemManager::ShutdownCurrentSceneSystems() { ShutdownSystems(_sceneSystems); }

std::string GameSystemManager::FirstPanelAfterStartup(bool progressFound, int maxReachedWave, int tutorialWaveCount) {
    // With 10 tutorial waves, reaching wave 10 opens the menu and wave 9 the loading panel. The
    // test against 0 matters when the wave count is 0: a player who has reached no wave would
    // otherwise pass as 0 >= 0.
    if (progressFound && maxReachedWave != 0 && maxReachedWave >= tutorialWaveCount) return "MainMenuPanel";
    return "LevelLoadingPanel";
}

void GameSystemManager::CreateHost() {
    // 1. Frame rate from the screen; an unknown rate (0, as headless) leaves the host's
    //    limiter at its default.
    const int refreshRate = engine::Screen::RefreshRate();
    TvkLogger::Log(fmt::format("Setting target framerate to: {0}", refreshRate));
    engine::Application::Get().SetTargetFrameRate(refreshRate);

    // 2-3. The loop host and the root object, both kept across scene loads.
    Loop::Initialize();
    engine::Object* root = engine::Object::Create("GameSystemManagerGO");
    engine::Object::DontDestroyOnLoad(root);
    // Scene systems are created under this root too, not in their scene, so their removal at a
    // switch rests on ShutdownCurrentSceneSystems and not on the scene's unloading.
    _selfObject.Reset(root);
}

void GameSystemManager::StartSystems() {
    // Failure records cover one run: those of the always-on systems and of every later scene start
    // collect until this is called again.
    _initializationFailures.clear();
    // 6. The system lists.
    _config = _configOverride ? *_configOverride : GameSystemConfiguration::Load("GameSystemsConfig");

    // 7. Always-on systems.
    InitializeSystems(_config.AlwaysOnSystems(), _alwaysOnSystems);
    // Registered before the scene's systems are created, so always-on entries come first in
    // registration order.
    RegisterSystemLoops(_alwaysOnSystems);

    // 8. The systems of the first scene.
    StartCurrentSceneSystems();
}

void GameSystemManager::DoAfterSdkInitializationProcessEnded() {
    bool found = false;
    int maxReached = 0;
    int waveCount = 0;
    if (GameConfiguration* configuration = GameConfiguration::Instance(); configuration && configuration->IsLoaded()) {
        // Applied before the tutorial's wave count is read, so a remote change to the levels
        // counts in the choice of panel.
        configuration->ApplyRemoteValues();
        const WorldSpecification& tutorial = configuration->LevelConfiguration().GetTutorialLevel();
        waveCount = tutorial.WaveCount();
        PlayerDataController* playerData = PlayerDataController::Instance();
        // Without player data, found stays false and the choice falls to LevelLoadingPanel.
        if (playerData && playerData->HasPlayerData()) found = playerData->TryGetProgressOfLevel(tutorial.LevelName, maxReached);
    } else {
        // Without a configuration there is no tutorial to have finished.
        engine::Debug::LogError("The game configuration is not loaded; the battle is opened.");
    }
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->CloseCurrentPanel();
        ui->OpenPanelWithName(FirstPanelAfterStartup(found, maxReached, waveCount));
    }
}

} // namespace varnok
