#pragma once

#include <functional>

namespace varnok {

class MainMenuPanel;

// Where the main menu calls the menu tutorial: its start with the panel, its hooks when the
// panel has opened and when it closes, and whether every tutorial is done (the stored marks).
// Tests put their own functions in.
class MainMenuTutorialSeam {
public:
    struct Functions {
        std::function<void(MainMenuPanel&)> initialize;
        std::function<void()> doOnMainMenuPanelOpened;
        std::function<void()> onMainMenuPanelClosing;
        std::function<bool()> areAllTutorialsCompleted;
    };

    static void Initialize(MainMenuPanel& panel);
    static void DoOnMainMenuPanelOpened();
    static void OnMainMenuPanelClosing();
    static bool AreAllTutorialsCompleted();

    static Functions& Get();
    // Back to the game's own functions (tests).
    static void Reset();
};

} // namespace varnok
