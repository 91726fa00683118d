#pragma once

#include "engine/Component.h"

namespace varnok {

// A window of the main menu's tab bar: hidden until its tab is chosen, told when it is shown
// and hidden.
class MainMenuTabBase : public engine::Component {
public:
    bool IsOpen() const { return _isOpen; }

    // Subscribes, then hides the window.
    virtual void Initialize();
    // IsOpen is set before the window shows, so what it starts on showing sees it open.
    void ToggleTabWindow(bool isEnabled);

protected:
    virtual void DoOnTabOpened() = 0;
    virtual void DoOnTabClosed() = 0;
    virtual void Subscribe() {}
    virtual void UnSubscribe() {}
    void OnDestroy() override { UnSubscribe(); }

private:
    bool _isOpen = false;
};

} // namespace varnok
