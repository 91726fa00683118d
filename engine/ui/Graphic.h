#pragma once

#include "engine/Component.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

class RectTransform;
class UIPainter;

// Something the UI draws in its rectangle. Drawing follows the hierarchy: a parent before its
// children, siblings in order, so later siblings lie on top.
class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // A multiplier on the colour that controls use for their pressed and disabled looks.
    const glm::vec4& Tint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }
    // Whether hit tests can land on it.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform* rectTransform() const;
    UIRect ScreenRect() const;
    glm::vec4 DrawColor() const { return _color * _tint; }

    virtual void Draw(UIPainter& painter) = 0;
    // Whether a screen point hits it; the rectangle by default.
    virtual bool Raycast(const glm::vec2& screen) const;

private:
    glm::vec4 _color{1.0f};
    // The object's rectangle, looked up again only when the tree's shape changed.
    mutable RectTransform* _rect = nullptr;
    mutable uint64_t _rectShape = 0;
    glm::vec4 _tint{1.0f};
    bool _raycastTarget = true;
};

} // namespace engine::ui
