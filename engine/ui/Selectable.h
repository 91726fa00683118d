#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Graphic;

// Base of the controls: interactable or not (canvas groups above can switch it off too), and a
// pressed and a disabled look by tinting its target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct Tints {
        glm::vec4 normal{1.0f};
        glm::vec4 pressed{0.8f, 0.8f, 0.8f, 1.0f};
        glm::vec4 disabled{0.7f, 0.7f, 0.7f, 0.55f};
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* g);
    void SetTints(const Tints& t) {
        _tints = t;
        Refresh();
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void Update() override { Refresh(); }
    void Refresh();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
    Tints _tints;
};

} // namespace engine::ui
