/*
 * Keeps the update, fixed-step and late hook lists and runs one of them per pass. A hook is stored
 * with its system name and owner, which removal later matches. RunPass catches what a hook throws
 * and logs it, so the hooks after it still run.
 */
#include "core/gamesystem/LoopHelper.h"

#include "engine/Debug.h"
#include "engine/Time.h"

#include <stdexcept>

namespace varnok {

void LoopHelper::RegisterCallback(CallbackList& list, std::function<void()> action, const std::string& systemName, const void* owner) {
    UpdateCallback entry;
    // An empty action leaves Callback null, yet the entry is still added; RunPass then logs
    // std::bad_function_call for it on each pass.
    if (action) entry.Callback = std::make_shared<const std::function<void()>>(std::move(action));
    entry.SystemName = systemName;
    entry.Owner = owner;
    list.push_back(std::move(entry));
}

void LoopHelper::UnRegisterCallback(CallbackList& list, const std::string& systemName, const void* owner) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->SystemName == systemName && (owner == nullptr || it->Owner == owner)) {
            list.erase(it);
            return;
        }
    }
}

void LoopHelper::Update() {
    _oneSecondTicker.Advance(engine::Time::UnscaledDeltaTime());
    RunPass(_updateCallbacks);
}

// The ticker is left alone, so the once-a-second checks stay subscribed.
void LoopHelper::Clear() {
    _updateCallbacks.clear();
    _fixedUpdateCallbacks.clear();
    _lateUpdateCallbacks.clear();
}

void LoopHelper::RunPass(CallbackList& list) {
    // A hook added during the pass lies beyond n and first runs in the next pass.
    const std::size_t n = list.size();
    if (n < 1) return;
    for (std::size_t i = 0; i < n; ++i) {
        try {
            if (i >= list.size()) throw std::out_of_range("Index was out of range of the loop callback list.");
            // Holding the callback keeps it alive even if it removes its own entry.
            std::shared_ptr<const std::function<void()>> callback = list[i].Callback;
            if (!callback || !*callback) throw std::bad_function_call();
            (*callback)();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
        } catch (...) {
            engine::Debug::LogError("Unknown exception in a loop callback.");
        }
    }
}

} // namespace varnok
