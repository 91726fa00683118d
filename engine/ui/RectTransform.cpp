#include "engine/ui/RectTransform.h"

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::Place(const glm::vec2& anchorAndPivot, const glm::vec2& position, const glm::vec2& size) {
    _anchorMin = _anchorMax = _pivot = anchorAndPivot;
    _anchoredPosition = position;
    _sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = glm::vec2(0.0f);
    _anchorMax = glm::vec2(1.0f);
    SetOffsets({left, bottom}, {-right, -top});
}

glm::vec2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax) {
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
}

RectTransform* RectTransform::ParentRect() const {
    Object* p = gameObject() ? gameObject()->Parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

RectTransform::Frame RectTransform::Compute() const {
    RectTransform* parent = ParentRect();
    Canvas* own = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    const glm::vec2 local(transform().LocalScale().x, transform().LocalScale().y);
    if (own || !parent) {
        // A canvas, or a rectangle above every canvas, covers the screen.
        const float s = own ? own->ScaleFactor() : Canvas::DefaultScaleFactor();
        const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        Frame f;
        f.size = screen / s;
        f.scale = glm::vec2(s) * (own ? glm::vec2(1.0f) : local);
        f.pivotScreen = screen * _pivot;
        return f;
    }
    Frame pf = parent->Compute();
    const glm::vec2 parentMin = -parent->_pivot * pf.size;
    const glm::vec2 anchorRef = parentMin + (_anchorMin + (_anchorMax - _anchorMin) * _pivot) * pf.size;
    Frame f;
    f.size = (_anchorMax - _anchorMin) * pf.size + _sizeDelta;
    f.pivotScreen = pf.pivotScreen + pf.scale * (anchorRef + _anchoredPosition);
    f.scale = pf.scale * local;
    return f;
}

glm::vec2 RectTransform::Size() const { return Compute().size; }

glm::vec2 RectTransform::ScreenScale() const { return Compute().scale; }

UIRect RectTransform::ScreenRect() const {
    Frame f = Compute();
    glm::vec2 a = f.pivotScreen - f.scale * _pivot * f.size;
    glm::vec2 b = a + f.scale * f.size;
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screen) const {
    Frame f = Compute();
    glm::vec2 a = f.pivotScreen - f.scale * _pivot * f.size;
    glm::vec2 s = glm::vec2(f.scale.x != 0.0f ? f.scale.x : 1.0f, f.scale.y != 0.0f ? f.scale.y : 1.0f);
    return (screen - a) / s;
}

} // namespace engine::ui
