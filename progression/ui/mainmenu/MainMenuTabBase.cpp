/*
 * Shows and hides a tab's window by switching its whole object, then calls the matching opened or
 * closed hook.
 */
#include "progression/ui/mainmenu/MainMenuTabBase.h"

#include "engine/Object.h"

namespace varnok {

void MainMenuTabBase::Initialize() {
    Subscribe();
    gameObject()->SetActive(false);
}

void MainMenuTabBase::ToggleTabWindow(bool isEnabled) {
    _isOpen = isEnabled;
    gameObject()->SetActive(isEnabled);
    if (isEnabled) DoOnTabOpened();
    else DoOnTabClosed();
}

} // namespace varnok
