#pragma once

#include "progression/ui/mainmenu/MainMenuTabBase.h"

#include <string>

namespace varnok {

// The window of a tab whose screen is not in the game yet: a card that says so, so that the
// tab bar works whole meanwhile.
class PlaceholderTab : public MainMenuTabBase {
public:
    int OpenCount() const { return _openCount; }
    int CloseCount() const { return _closeCount; }
    std::string TypeName() const override { return "PlaceholderTab"; }
    static PlaceholderTab* Build(engine::Object* parent, const std::string& name, const std::string& title);

protected:
    void DoOnTabOpened() override { ++_openCount; }
    void DoOnTabClosed() override { ++_closeCount; }

private:
    int _openCount = 0;
    int _closeCount = 0;
};

} // namespace varnok
