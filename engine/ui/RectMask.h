#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Clips the drawing and the hit tests of everything below this object to its rectangle.
class RectMask : public Component {};

} // namespace engine::ui
