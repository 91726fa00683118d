#pragma once

#include "core/gamesystem/LoopHelper.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace varnok {

// Static entry to the loop host object "LoopHelper".
class Loop {
public:
    // Creates the host (surviving scene loads) unless a live one exists.
    static void Initialize();
    static LoopHelper* Helper() { return _helper.Get(); }

    static void RegisterUpdate(std::function<void()> action, const std::string& systemName, const void* owner = nullptr);
    static void RegisterFixedUpdate(std::function<void()> action, const std::string& systemName, const void* owner = nullptr);
    static void RegisterLateUpdate(std::function<void()> action, const std::string& systemName, const void* owner = nullptr);
    static void UnRegisterUpdate(const std::string& systemName, const void* owner = nullptr);
    static void UnRegisterFixedUpdate(const std::string& systemName, const void* owner = nullptr);
    static void UnRegisterLateUpdate(const std::string& systemName, const void* owner = nullptr);
    static void ClearLoop();
    // Runs `check` once a second on the main thread (the loop host's ticker) until the
    // connection ends; std::logic_error before Initialize.
    static engine::Connection EverySecond(std::function<void()> check);

private:
    static LoopHelper& Require();
    static inline engine::Ref<LoopHelper> _helper;
};

} // namespace varnok
