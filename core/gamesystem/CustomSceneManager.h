#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Event.h"

#include <memory>
#include <string>

namespace varnok {

// Switches between the menu scene and the battle scene: stops the current scene's systems,
// loads the other scene additively, makes it active, unloads the old one and starts the new
// scene's systems.
class CustomSceneManager {
public:
    static constexpr const char* MainMenuSceneName = "MainMenu";
    static constexpr const char* GameSceneName = "Game";

    static inline engine::Event<> SceneChangeRequested;
    static inline engine::Event<> SceneChanged;

    static std::string CurrentSceneName();
    // Progress of the running switch's load (1 once it has loaded, while the old scene
    // unloads), or -1 (with an error logged) between switches.
    static float SceneLoadProgress();
    static void LoadGameScene();
    static void LoadMainMenuScene();

    static bool SwitchRunning() { return _loadSceneOperation != nullptr; }
    static void ResetForTests();

private:
    static void Switch(const std::string& from, const std::string& to, const char* refusal);
    static void OnLoadCompleted(const std::string& from, const std::string& to);
    static void OnUnloadCompleted(const std::string& to);
    static void Clear();

    static inline std::shared_ptr<engine::AsyncOperation> _loadSceneOperation;
    static inline std::shared_ptr<engine::AsyncOperation> _unloadSceneOperation;
    static inline engine::ScopedConnection _loadConnection;
    static inline engine::ScopedConnection _unloadConnection;
};

} // namespace varnok
