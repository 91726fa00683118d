#pragma once

#include "core/gamecycle/TvkLevelBehaviourBase.h"
#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace varnok {

// Loads the level template, keeps the one live level, starts it and counts finished levels.
class TvkGameController : public SingletonDDOL<TvkGameController> {
public:
    static constexpr const char* _currentLevelKey = "currentLevel";
    static constexpr float _endGameSuccessWaitTime = 1.0f;
    static constexpr float _endGameLoseWaitTime = 1.0f;

    engine::Event<TvkLevelBehaviourBase*> CurrentLevelAssigned;
    engine::Event<> Initialized;
    engine::Event<TvkLevelBehaviourBase*> LevelInitialized;
    engine::Event<TvkLevelBehaviourBase*> LevelStarted;
    engine::Event<TvkLevelBehaviourBase*, bool> LevelEnded;
    engine::Event<> LevelDisposed;

    TvkLevelBehaviourBase* CurrentLevel() const { return _currentLevel.Get(); }
    void SetCurrentLevel(TvkLevelBehaviourBase* level);
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool value);
    int CurrentLevelValue() const;

    // Loads "Levels/" + the world the save selects to play next. Returns null, with a logged
    // error, when there is no save, or the name is not a configured level or has no template.
    TvkLevelBehaviourBase* LoadNextLevel();
    // Steps 2 to 5 of LoadNextLevel for a given level name.
    TvkLevelBehaviourBase* LoadLevel(const std::string& levelName);
    void StartLevel();
    void DisposeLevel();
    void Initialize();
    void EndGame(bool success);

    // Editor fields that nothing reads.
    std::vector<std::string> _levelList;
    bool IsInLoop = false;

private:
    void OnLevelInitialized();
    void OnLevelCompleted(bool isSuccess);
    engine::Routine EndRoutine(bool success);

    engine::Ref<TvkLevelBehaviourBase> _currentLevel;
    bool _isInitialized = false;
    engine::ScopedConnection _initializedConnection;
    engine::ScopedConnection _completedConnection;
};

} // namespace varnok
