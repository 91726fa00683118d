// Contents of the two scenes that the core framework places: the level-cycle controller
// lives in the menu scene, the first one loaded, and survives every later switch.
#include "core/gamecycle/TvkGameController.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"

namespace {

const bool registered = [] {
    engine::SceneManager::RegisterSceneContent("MainMenu", 0, [](engine::Scene&) {
        engine::Object* o = engine::Object::Create("TvkGameController");
        o->AddComponent<varnok::TvkGameController>();
    });
    // The battle scene is filled by the battle; it starts empty here.
    engine::SceneManager::RegisterSceneContent("Game", 0, [](engine::Scene&) {});
    return true;
}();

} // namespace
