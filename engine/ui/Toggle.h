#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it; its graphic (a check mark) shows while it is on. In a
// group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    // Raises ValueChanged when the value changes.
    void SetIsOn(bool on);
    // Changes the value without raising ValueChanged.
    void SetIsOnWithoutNotify(bool on);

    void SetGraphic(Graphic* g);
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group.Get(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

} // namespace engine::ui
