#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine::ui {

class Toggle;

// At most one toggle of the group is on; with AllowSwitchOff false, one always stays on.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> Toggles() const;

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine::ui
