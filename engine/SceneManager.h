#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Event.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named scenes. A scene's contents come from builders registered under its name; loading
// runs them in order of their priority. Asynchronous operations finish in a later frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static constexpr const char* DontDestroyOnLoadName = "DontDestroyOnLoad";

    // Registers part of a scene's contents; lower priority runs first.
    static void RegisterSceneContent(const std::string& sceneName, int priority, Builder builder);
    static bool IsKnownScene(const std::string& sceneName);

    // Loads at once, additively, and makes the scene active when none is.
    Scene& LoadScene(const std::string& sceneName);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& sceneName);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& sceneName);

    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene& DontDestroyOnLoadScene();
    // The scene that newly created root objects go into.
    Scene& CreationScene();

    // How many frames an asynchronous operation takes (at least 1).
    void SetOperationFrames(int frames) { _operationFrames = frames < 1 ? 1 : frames; }

    // Advances pending operations; called once per frame by the application.
    void Tick();
    void Clear();

    Event<Scene&> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

private:
    struct Registration {
        std::string scene;
        int priority;
        int order;
        Builder builder;
    };
    static std::vector<Registration>& Registry();

    Scene& CreateAndBuild(const std::string& name);
    void Unload(Scene& scene);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _ddol;
    Scene* _active = nullptr;
    Scene* _implicit = nullptr; // "Default", made when objects come before any scene
    Scene* _building = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> _pending;
    int _operationFrames = 2;
};

} // namespace engine
