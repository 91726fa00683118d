#pragma once

#include "core/gamesystem/OneSecondTicker.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnok {

// The one component that receives the engine's per-frame, fixed-step and late-frame calls
// and runs the game systems' hooks in registration order.
class LoopHelper : public engine::Component {
public:
    // No profiling is done; kept so entries read as the records they are.
    struct ProfilerMarker {};

    struct UpdateCallback {
        std::shared_ptr<const std::function<void()>> Callback;
        ProfilerMarker Marker;
        std::string SystemName;
        // Identity of the registering system, so removal cannot hit another system that
        // happens to share the name.
        const void* Owner = nullptr;
    };
    using CallbackList = std::vector<UpdateCallback>;

    void RegisterUpdateCallback(std::function<void()> action, const std::string& systemName, const void* owner = nullptr) {
        RegisterCallback(_updateCallbacks, std::move(action), systemName, owner);
    }
    void RegisterFixedUpdateCallback(std::function<void()> action, const std::string& systemName, const void* owner = nullptr) {
        RegisterCallback(_fixedUpdateCallbacks, std::move(action), systemName, owner);
    }
    void RegisterLateUpdateCallback(std::function<void()> action, const std::string& systemName, const void* owner = nullptr) {
        RegisterCallback(_lateUpdateCallbacks, std::move(action), systemName, owner);
    }
    void UnRegisterUpdate(const std::string& systemName, const void* owner = nullptr) {
        UnRegisterCallback(_updateCallbacks, systemName, owner);
    }
    void UnRegisterFixedUpdate(const std::string& systemName, const void* owner = nullptr) {
        UnRegisterCallback(_fixedUpdateCallbacks, systemName, owner);
    }
    void UnRegisterLateUpdate(const std::string& systemName, const void* owner = nullptr) {
        UnRegisterCallback(_lateUpdateCallbacks, systemName, owner);
    }
    void Clear();

    const CallbackList& UpdateCallbacks() const { return _updateCallbacks; }
    const CallbackList& FixedUpdateCallbacks() const { return _fixedUpdateCallbacks; }
    const CallbackList& LateUpdateCallbacks() const { return _lateUpdateCallbacks; }
    OneSecondTicker& Ticker() { return _oneSecondTicker; }

    // The ticker first, so a check that falls due runs before this frame's hooks.
    void Update() override;
    void FixedUpdate() override { RunPass(_fixedUpdateCallbacks); }
    void LateUpdate() override { RunPass(_lateUpdateCallbacks); }

    // One pass over a list: the count is read once, every entry runs in its own handler.
    static void RunPass(CallbackList& list);

private:
    static void RegisterCallback(CallbackList& list, std::function<void()> action, const std::string& systemName, const void* owner);
    // Removes the first entry under the name (and, when given, of that owner).
    static void UnRegisterCallback(CallbackList& list, const std::string& systemName, const void* owner);

    CallbackList _updateCallbacks;
    CallbackList _fixedUpdateCallbacks;
    CallbackList _lateUpdateCallbacks;
    OneSecondTicker _oneSecondTicker;
};

} // namespace varnok
