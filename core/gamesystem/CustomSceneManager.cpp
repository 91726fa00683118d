/*
 * Runs a scene switch as a chain of callbacks: Switch shuts down the old systems and starts the
 * load, OnLoadCompleted activates the new scene and starts the unload, and OnUnloadCompleted
 * starts the new systems and raises SceneChanged. The load operation is held from Switch until
 * Clear and doubles as the busy flag that refuses a second switch.
 */
#include "core/gamesystem/CustomSceneManager.h"

#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkUIController.h"
#include "engine/Debug.h"
#include "engine/World.h"

namespace varnok {

std::string CustomSceneManager::CurrentSceneName() {
    engine::Scene* s = engine::World::Get().Scenes().GetActiveScene();
    return s ? s->Name() : std::string();
}

float CustomSceneManager::SceneLoadProgress() {
    // The load stays set until the switch's last step, so while the old scene unloads the
    // progress reads 1 rather than "no load".
    if (_loadSceneOperation) return _loadSceneOperation->Progress();
    engine::Debug::LogError("There is no scene load operation..");
    return -1.0f;
}

void CustomSceneManager::LoadGameScene() { Switch(MainMenuSceneName, GameSceneName, "Already loading game scene..."); }

void CustomSceneManager::LoadMainMenuScene() {
    Switch(GameSceneName, MainMenuSceneName, "Already loading main menu scene...");
}

void CustomSceneManager::Switch(const std::string& from, const std::string& to, const char* refusal) {
    if (_loadSceneOperation) {
        engine::Debug::LogError(refusal);
        return;
    }
    // Raised before the shutdown, so listeners still find the old scene's systems in place.
    SceneChangeRequested.Raise();
    GameSystemManager::ShutdownCurrentSceneSystems();
    _loadSceneOperation = engine::World::Get().Scenes().LoadSceneAsync(to);
    // The names are captured by value because the callback can run after this call has returned.
    _loadConnection = _loadSceneOperation->Completed.Subscribe([from, to](engine::AsyncOperation&) { OnLoadCompleted(from, to); });
}

void CustomSceneManager::OnLoadCompleted(const std::string& from, const std::string& to) {
    _loadConnection.Disconnect();
    auto& scenes = engine::World::Get().Scenes();
    // The new scene has to be active before its systems start, because StartCurrentSceneSystems
    // chooses its list by the active scene's name.
    scenes.SetActiveScene(scenes.GetSceneByName(to));
    _unloadSceneOperation = scenes.UnloadSceneAsync(from);
    _unloadConnection = _unloadSceneOperation->Completed.Subscribe([to](engine::AsyncOperation&) { OnUnloadCompleted(to); });
}

void CustomSceneManager::OnUnloadCompleted(const std::string& to) {
    _unloadConnection.Disconnect();
    if (to == GameSceneName) {
        // Cleared before the systems start, so an exception from them cannot leave the switch
        // marked as running. The menu path clears last instead, so a switch requested while its
        // systems or panel start is refused.
        Clear();
        GameSystemManager::StartCurrentSceneSystems();
        SceneChanged.Raise();
        return;
    }
    // A failure here must not leave the switch marked as running, or every later switch
    // would be refused.
    try {
        GameSystemManager::StartCurrentSceneSystems();
        if (TvkUIController* ui = TvkUIController::Instance()) {
            ui->CloseCurrentPanel();
            ui->OpenPanelWithName("MainMenuPanel");
        }
    } catch (...) {
        Clear();
        throw;
    }
    Clear();
    SceneChanged.Raise();
}

void CustomSceneManager::Clear() {
    _loadSceneOperation.reset();
    _unloadSceneOperation.reset();
}

void CustomSceneManager::ResetForTests() {
    _loadConnection.Disconnect();
    _unloadConnection.Disconnect();
    Clear();
    SceneChangeRequested.Clear();
    SceneChanged.Clear();
}

} // namespace varnok
