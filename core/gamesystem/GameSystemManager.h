#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "core/gamesystem/GameSystemConfiguration.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace varnok {

// Creates the game systems from the system lists, hands their hooks to the loop, shuts the
// scene systems down at a scene switch, and ends the start-up. The start-up itself, which
// knows every subsystem, is composed above the core (app/GameStartup) from these steps.
class GameSystemManager {
public:
    using SystemList = std::vector<engine::Ref<GameSystemBase<>>>;

    // Start-up steps 1-3: the frame rate, the loop host and the root object, both kept
    // across scene loads.
    static void CreateHost();
    // Start-up steps 6-8: the system lists, the always-on systems, then the first scene's.
    static void StartSystems();
    // Creates, initialises and registers the systems of the active scene.
    static void StartCurrentSceneSystems();
    // Removes the loop hooks of the current scene's systems, shuts them down, destroys them.
    static void ShutdownCurrentSceneSystems();

    static const SystemList& AlwaysOnSystemList() { return _alwaysOnSystems; }
    static const SystemList& SceneSystemList() { return _sceneSystems; }
    static engine::Object* SelfObject() { return _selfObject.Get(); }

    // Which panel follows the loading panel: the menu once the tutorial level has been
    // played through, otherwise the battle.
    static std::string FirstPanelAfterStartup(bool progressFound, int maxReachedWave, int tutorialWaveCount);

    // The end of the service start-up: apply the remote values, close the loading panel and
    // open the first real screen. The start-up runs it once, when the services report their end.
    static void DoAfterSdkInitializationProcessEnded();

    // Starts one system as the host starts the listed ones: a failure is logged, not thrown.
    static void InitializeSystem(GameSystemBase<>& system);
    // Why the named system failed to start in this run, if it did.
    static std::optional<std::string> InitializationFailureOf(const std::string& systemName);

    // Start-up against given lists instead of the data file (tests).
    static void SetConfigurationOverride(std::optional<GameSystemConfiguration> config);
    static void ResetForTests();

private:
    static void InitializeSystems(const std::vector<std::string>& templates, SystemList& holder);
    static void RegisterSystemLoops(const SystemList& list);
    static void UnRegisterSystemLoops(const SystemList& list);
    static void ShutdownSystems(SystemList& list);

    static inline GameSystemConfiguration _config;
    static inline std::optional<GameSystemConfiguration> _configOverride;
    static inline SystemList _alwaysOnSystems;
    static inline SystemList _sceneSystems;
    static inline engine::Ref<engine::Object> _selfObject;
    static inline std::map<std::string, std::string> _initializationFailures;
};

} // namespace varnok
