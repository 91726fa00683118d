#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

#include <string>

namespace varnok {

// Base of the component at the root of every level template.
class TvkLevelBehaviourBase : public engine::Component {
public:
    engine::Event<> Initialized;
    engine::Event<> Started;
    engine::Event<bool> Completed;

    bool isInitialized() const { return _isInitialized; }
    // Setting true raises Initialized; false raises nothing.
    void SetIsInitialized(bool value) {
        _isInitialized = value;
        if (value) Initialized.Raise();
    }

    // The sky of the level, by name.
    const std::string& Skybox() const { return _skybox; }
    void SetSkybox(const std::string& skybox) { _skybox = skybox; }

    virtual void Initialize();
    virtual void StartLevel() { Started.Raise(); }
    virtual void DoBeforeDispose() {}
    void Complete(bool isSuccess) { Completed.Raise(isSuccess); }

    // The sky the last initialised level asked for (also handed to the renderer).
    static const std::string& CurrentSkybox() { return _currentSkybox; }

private:
    std::string _skybox;
    bool _isInitialized = false;
    static inline std::string _currentSkybox;
};

} // namespace varnok
