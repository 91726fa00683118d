#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The small dialogs that device services put over the game (the store's review sheet, the
// notification permission prompt). A dialog stays until one of its buttons is chosen; the
// host draws the open ones on top of everything.
class OverlayDialogs {
public:
    struct Dialog {
        uint64_t id = 0;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::function<void(int button)> onChoice;
    };

    static uint64_t Show(std::string title, std::string message, std::vector<std::string> buttons,
                         std::function<void(int button)> onChoice);
    static const std::vector<Dialog>& Open() { return List(); }
    // Closes the dialog and answers its service; false when the dialog or the button is unknown.
    static bool Choose(uint64_t id, int button);
    // Finds an open dialog by its title; null when none is open.
    static const Dialog* FindByTitle(const std::string& title);
    static void Clear() { List().clear(); }

private:
    static std::vector<Dialog>& List();
};

} // namespace platform
