/*
 * Builds scenes from the builders registered under their name, and owns them until they are
 * unloaded. Asynchronous loads and unloads wait in a queue that Tick counts down, and end in the
 * same CreateAndBuild and Unload that do the work at once. While builders run, _building names
 * their scene, so CreationScene gives it out ahead of the active one.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// A static inside the function is made at the first call, so registrations from other files'
// static initialisers work in whatever order those run.
std::vector<SceneManager::Registration>& SceneManager::Registry() {
    static std::vector<Registration> registry;
    return registry;
}

void SceneManager::RegisterSceneContent(const std::string& sceneName, int priority, Builder builder) {
    auto& r = Registry();
    // The registry's size before the push serves as the sequence number that orders builders of
    // equal priority.
    r.push_back({sceneName, priority, static_cast<int>(r.size()), std::move(builder)});
}

bool SceneManager::IsKnownScene(const std::string& sceneName) {
    auto& r = Registry();
    return std::any_of(r.begin(), r.end(), [&](auto& e) { return e.scene == sceneName; });
}

Scene& SceneManager::CreateAndBuild(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *_scenes.back();
    std::vector<Registration*> builders;
    for (auto& r : Registry()) {
        if (r.scene == name) builders.push_back(&r);
    }
    std::stable_sort(builders.begin(), builders.end(), [](auto* a, auto* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    // A builder may itself load a scene; putting the previous value back returns creation to the
    // outer scene, also when a builder throws.
    Scene* previous = _building;
    _building = &scene;
    World& w = World::Get();
    w.BeginBuild();
    try {
        for (auto* b : builders) b->builder(scene);
    } catch (...) {
        _building = previous;
        w.EndBuild();
        throw;
    }
    _building = previous;
    scene._loaded = true;
    // The stand-in scene of objects made before any load gives way to the first real one.
    if (!_active || _active == _implicit) _active = &scene;
    w.EndBuild();
    SceneLoaded.Raise(scene);
    return scene;
}

Scene& SceneManager::LoadScene(const std::string& sceneName) { return CreateAndBuild(sceneName); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = sceneName;
    // Both counts are fixed here, so a later SetOperationFrames leaves operations under way alone.
    op->_framesTotal = op->_framesLeft = _operationFrames;
    _pending.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& sceneName) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = sceneName;
    op->_unload = true;
    op->_framesTotal = op->_framesLeft = _operationFrames;
    _pending.push_back(op);
    return op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A scene whose builders are still running is not loaded yet and is refused.
    if (!scene || !scene->_loaded) return false;
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    // Loading a name twice makes two scenes; the earliest is found, and so also unloaded, first.
    for (auto& s : _scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    // Kept outside _scenes, so that lookups by name, LoadedScenes and unloading do not reach it.
    if (!_ddol) {
        _ddol = std::make_unique<Scene>(DontDestroyOnLoadName);
        _ddol->_loaded = true;
    }
    return *_ddol;
}

Scene& SceneManager::CreationScene() {
    if (_building) return *_building;
    if (_active) return *_active;
    // Nothing loaded yet (tests, tools): an empty default scene.
    _scenes.push_back(std::make_unique<Scene>("Default"));
    _scenes.back()->_loaded = true;
    // Remembered as implicit so that the next scene built takes over as the active one.
    _active = _implicit = _scenes.back().get();
    return *_active;
}

void SceneManager::Unload(Scene& scene) {
    // A copy, since destroying roots may change the scene's own list during the loop.
    std::vector<Object*> roots = scene.RootObjects();
    for (Object* o : roots) {
        if (o->IsAlive()) Object::DestroyImmediate(o);
    }
    // Copied because the erase below frees the scene, name included, before the event needs it.
    std::string name = scene.Name();
    scene._loaded = false;
    if (_active == &scene) _active = nullptr;
    if (_implicit == &scene) _implicit = nullptr;
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; }), _scenes.end());
    if (!_active && !_scenes.empty()) _active = _scenes.front().get();
    SceneUnloaded.Raise(name);
}

void SceneManager::Tick() {
    // Operations started during this tick advance from the next one.
    std::vector<std::shared_ptr<AsyncOperation>> pending = _pending;
    for (auto& op : pending) {
        if (op->_done) continue;
        op->_framesLeft--;
        if (op->_framesLeft > 0) {
            // With 2 frames the first tick gives 0.9 * 1 / 2 = 0.45; the second does the work and
            // sets 1.
            op->_progress = 0.9f * static_cast<float>(op->_framesTotal - op->_framesLeft) / static_cast<float>(op->_framesTotal);
            continue;
        }
        if (op->_unload) {
            // Looked up only now: if no scene has the name, the operation still completes.
            if (Scene* s = GetSceneByName(op->_sceneName)) Unload(*s);
        } else {
            CreateAndBuild(op->_sceneName);
        }
        op->_progress = 1.0f;
        op->_done = true;
        _pending.erase(std::remove(_pending.begin(), _pending.end(), op), _pending.end());
        // Raised last, so that handlers see the operation done and out of the queue.
        op->Completed.Raise(*op);
    }
}

void SceneManager::Clear() {
    // Dropped operations never raise Completed, and the scenes go without SceneUnloaded.
    _pending.clear();
    _scenes.clear();
    _ddol.reset();
    _active = nullptr;
    _implicit = nullptr;
    _building = nullptr;
}

} // namespace engine
