#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Clips the drawing and the hit tests of everything below this object to its rectangle.
class RectMask : public Component {
public:
    RectMask() { RectTransform::DrawnPartsChanged(); }
    ~RectMask() override { RectTransform::DrawnPartsChanged(); }
};

} // namespace engine::ui
