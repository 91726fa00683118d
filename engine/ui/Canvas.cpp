#include "engine/ui/Canvas.h"

#include "engine/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

namespace {
uint64_t gNextCanvas = 1;
}

void Canvas::Awake() { _creationIndex = gNextCanvas++; }

float Canvas::DefaultScaleFactor() { return static_cast<float>(Screen::Height()) / ReferenceHeight; }

float Canvas::ScaleFactor() const { return DefaultScaleFactor(); }

} // namespace engine::ui
