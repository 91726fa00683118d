/*
 * Keeps a toggle's state, its graphic and its group's exclusivity in step. Setters and clicks all
 * end in Apply, which stores the value, updates the graphic, has the group turn the others off and
 * raises the event last. The group does that by calling SetIsOn(false) on them, so Apply runs
 * again for each toggle it turns off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    ToggleGroup* g = _group.Get();
    // The last one on in a group that must keep one stays on.
    if (!on && _isOn && g && !g->AllowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : g->Toggles()) {
            if (t != this && t->IsOn()) otherOn = true;
        }
        if (!otherOn) return;
    }
    if (on == _isOn) return;
    // Stored before the group is told: the others then find this one on, so the guard above lets
    // them go off even when the group must keep one.
    _isOn = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this);
    if (notify) ValueChanged.Raise(on);
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic.Reset(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group.Reset(group);
    if (group) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : _toggles) {
        if (r.Get() == t) return;
    }
    _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Toggles() returns a copy, so a ValueChanged handler that changes the group's membership does
    // not disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t != on && t->IsOn()) t->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles) {
        if (Toggle* t = r.Get()) out.push_back(t);
    }
    return out;
}

} // namespace engine::ui
