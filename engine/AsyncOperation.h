#pragma once

#include "engine/Event.h"

#include <string>

namespace engine {

// A scene load or unload that finishes in a later frame.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _sceneName; }
    // Raised once, in the frame the operation finishes.
    Event<AsyncOperation&> Completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    bool _unload = false;
    int _framesLeft = 0;
    int _framesTotal = 1;
    float _progress = 0.0f;
    bool _done = false;
};

} // namespace engine
