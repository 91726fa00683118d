/*
 * Keeps the open dialogs in one shared list, oldest first: Show appends an entry, and Choose
 * removes it and passes the button index to its callback. There is no locking, so all calls belong
 * on one thread.
 */
#include "platform/OverlayDialogs.h"

namespace platform {

std::vector<OverlayDialogs::Dialog>& OverlayDialogs::List() {
    static std::vector<Dialog> list;
    return list;
}

uint64_t OverlayDialogs::Show(std::string title, std::string message, std::vector<std::string> buttons,
                              std::function<void(int)> onChoice) {
    // Starts at 1, so the default id 0 of a Dialog matches no shown one.
    static uint64_t nextId = 1;
    Dialog d;
    d.id = nextId++;
    d.title = std::move(title);
    d.message = std::move(message);
    d.buttons = std::move(buttons);
    d.onChoice = std::move(onChoice);
    List().push_back(std::move(d));
    return List().back().id;
}

bool OverlayDialogs::Choose(uint64_t id, int button) {
    auto& list = List();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id != id) continue;
        // An index outside the buttons leaves the dialog open and its callback uncalled.
        if (button < 0 || button >= static_cast<int>(it->buttons.size())) return false;
        // Closed before answering, so an answer that opens another dialog finds a clean list.
        auto answer = std::move(it->onChoice);
        list.erase(it);
        if (answer) answer(button);
        return true;
    }
    return false;
}

// With equal titles the oldest dialog wins. The pointer goes into the list, so do not keep it
// across a Show, Choose or Clear.
const OverlayDialogs::Dialog* OverlayDialogs::FindByTitle(const std::string& title) {
    for (const auto& d : List()) {
        if (d.title == title) return &d;
    }
    return nullptr;
}

} // namespace platform
