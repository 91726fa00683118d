#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varnok {

// What start-up needs from the configuration. The owning systems fill these in when they
// start; while one is missing its step does nothing.
struct StartupLinks {
    // The tutorial level's name and wave count.
    static inline std::function<std::optional<std::pair<std::string, int>>()> tutorialLevel;
    static inline std::function<void()> applyRemoteValues;

    static void Reset() {
        tutorialLevel = nullptr;
        applyRemoteValues = nullptr;
    }
};

} // namespace varnok
