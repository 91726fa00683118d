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

private:
    static LoopHelper& Require();
    static inline engine::Ref<LoopHelper> _helper;
};

} // namespace varnok
