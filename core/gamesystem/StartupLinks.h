#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varnok {

// What start-up and the scene switch need from the frame framework, the configuration and
// the save. The owning systems fill these in when they start; while one is missing its step
// does nothing, as for a frame key that names no frame.
struct StartupLinks {
    static inline std::function<void(const std::string&)> openPanel;
    static inline std::function<void()> closeCurrentPanel;
    // The tutorial level's name and wave count.
    static inline std::function<std::optional<std::pair<std::string, int>>()> tutorialLevel;
    static inline std::function<void()> applyRemoteValues;

    static void OpenPanel(const std::string& key) {
        if (openPanel) openPanel(key);
    }
    static void CloseCurrentPanel() {
        if (closeCurrentPanel) closeCurrentPanel();
    }
    static void Reset() {
        openPanel = nullptr;
        closeCurrentPanel = nullptr;
        tutorialLevel = nullptr;
        applyRemoteValues = nullptr;
    }
};

} // namespace varnok
