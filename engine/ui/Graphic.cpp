/*
 * Remembers each graphic's rectangle until the tree's shape number changes, and builds its screen
 * area and default hit test on that.
 */
#include "engine/ui/Graphic.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The walks of the UI keep which objects have graphics.
Graphic::Graphic() { RectTransform::DrawnPartsChanged(); }
Graphic::~Graphic() { RectTransform::DrawnPartsChanged(); }

RectTransform* Graphic::rectTransform() const {
    // The shape number is compared first, so a pointer from an older shape is replaced without
    // being read.
    if (_rectShape != RectTransform::TreeShape() || (_rect && !_rect->IsAlive())) {
        _rectShape = RectTransform::TreeShape();
        _rect = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return _rect;
}

UIRect Graphic::ScreenRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->ScreenRect() : UIRect{};
}

bool Graphic::Raycast(const glm::vec2& screen) const { return ScreenRect().Contains(screen); }

} // namespace engine::ui
