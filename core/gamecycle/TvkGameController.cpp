/*
 * Takes a level from selection to disposal. LoadNextLevel picks the name from the save, and
 * LoadLevel instantiates the template, stores its behaviour as the current level and subscribes to
 * its Initialized and Completed events. StartLevel starts that level; its completion advances the
 * saved counter on success and raises LevelEnded after a wait. A refused load returns null and
 * leaves the current level as it was.
 */
#include "core/gamecycle/TvkGameController.h"

#include "core/playerdata/TvkPlayerDataManager.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

#include <algorithm>

namespace varnok {

void TvkGameController::SetCurrentLevel(TvkLevelBehaviourBase* level) {
    _currentLevel.Reset(level);
    CurrentLevelAssigned.Raise(level);
}

void TvkGameController::SetIsInitialized(bool value) {
    _isInitialized = value;
    if (value) Initialized.Raise();
}

// The count starts at 1: with nothing stored the default applies, so the first success stores 2.
int TvkGameController::CurrentLevelValue() const { return TvkPlayerDataManager::GetIntPlayerPref(_currentLevelKey, 1); }

TvkLevelBehaviourBase* TvkGameController::LoadNextLevel() {
    PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData || !playerData->HasPlayerData()) {
        engine::Debug::LogError("There is no player data to choose the level from; no level is loaded.");
        return nullptr;
    }
    const std::string name = playerData->GetSelectedWorldToPlay().value_or(std::string());
    // The name comes from the save: only a configured level may be loaded.
    if (const auto& configuration = PlayerDataController::Configuration()) {
        auto known = configuration->GetLevelNames();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            engine::Debug::LogError("The selected level \"" + name + "\" is not a configured level; no level is loaded.");
            return nullptr;
        }
    }
    // When there is no configuration the list check is skipped, and the template lookup in
    // LoadLevel decides alone.
    return LoadLevel(name);
}

TvkLevelBehaviourBase* TvkGameController::LoadLevel(const std::string& levelName) {
    const std::string templateName = "Levels/" + levelName;
    if (!engine::Resources::IsValidName(templateName) || !engine::Templates::Exists(templateName)) {
        engine::Debug::LogError("There is no level template \"" + templateName + "\"; no level is loaded.");
        return nullptr;
    }
    engine::Object* copy = engine::Templates::Instantiate(templateName);
    auto* level = copy->GetComponent<TvkLevelBehaviourBase>();
    if (!level) {
        // The copy already exists here, so it is destroyed before returning; otherwise an object
        // without a level behaviour would be left behind.
        engine::Object::Destroy(copy);
        engine::Debug::LogError("The level template \"" + templateName + "\" has no level behaviour; no level is loaded.");
        return nullptr;
    }
    SetCurrentLevel(level);
    // The handlers follow one level at a time: cutting the previous level's connections keeps a
    // late Completed from it out of the counter.
    _initializedConnection.Disconnect();
    _completedConnection.Disconnect();
    _initializedConnection = level->Initialized.Subscribe([this] { OnLevelInitialized(); });
    _completedConnection = level->Completed.Subscribe([this](bool success) { OnLevelCompleted(success); });
    return level;
}

void TvkGameController::OnLevelInitialized() {
    _initializedConnection.Disconnect();
    LevelInitialized.Raise(CurrentLevel());
}

void TvkGameController::OnLevelCompleted(bool isSuccess) {
    // Cut at the first completion, so a second Complete on the same level neither advances the
    // counter again nor starts another end routine.
    _completedConnection.Disconnect();
    // With 4 stored, a success writes 5 and a loss leaves 4.
    if (isSuccess) TvkPlayerDataManager::SetIntPlayerPref(_currentLevelKey, CurrentLevelValue() + 1);
    StartRoutine(EndRoutine(isSuccess));
}

engine::Routine TvkGameController::EndRoutine(bool success) {
    co_await engine::WaitForSeconds(success ? _endGameSuccessWaitTime : _endGameLoseWaitTime);
    // The level is read after the wait, so listeners get the level that is current then, not the
    // one that was current when the routine began.
    LevelEnded.Raise(CurrentLevel(), success);
}

void TvkGameController::StartLevel() {
    TvkLevelBehaviourBase* level = CurrentLevel();
    if (!level) {
        engine::Debug::LogError("There is no level to start.");
        return;
    }
    level->StartLevel();
    LevelStarted.Raise(level);
}

void TvkGameController::DisposeLevel() {
    if (TvkLevelBehaviourBase* level = CurrentLevel()) {
        // The hook runs while the level's object still exists. LevelDisposed is raised even when
        // there was no level to destroy.
        level->DoBeforeDispose();
        engine::Object::Destroy(level->gameObject());
    }
    LevelDisposed.Raise();
}

void TvkGameController::Initialize() { SetIsInitialized(true); }

// Shares the wait and the LevelEnded event with a normal completion but leaves the saved counter
// alone.
void TvkGameController::EndGame(bool success) { StartRoutine(EndRoutine(success)); }

} // namespace varnok
