#include "engine/ui/Canvas.h"

#include "engine/Screen.h"
#include "engine/render/ActiveList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

namespace {
uint64_t gNextCanvas = 1;
}

// A rectangle that is a canvas covers the screen: the rectangles look again at what they hang from.
Canvas::Canvas() { RectTransform::TreeShapeChanged(); }

Canvas::~Canvas() {
    ActiveList<Canvas>::Remove(this);
    RectTransform::TreeShapeChanged();
}

void Canvas::Awake() { _creationIndex = gNextCanvas++; }
void Canvas::OnEnable() { ActiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { ActiveList<Canvas>::Remove(this); }
const std::vector<Canvas*>& Canvas::ActiveCanvases() { return ActiveList<Canvas>::Items(); }

float Canvas::DefaultScaleFactor() { return static_cast<float>(Screen::Height()) / ReferenceHeight; }

float Canvas::ScaleFactor() const { return DefaultScaleFactor(); }

} // namespace engine::ui
