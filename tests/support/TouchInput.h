#pragma once

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace testsupport {

// Touches reach the widgets through the frame's input phase, as in the game.
inline void InstallTouchInput() {
    engine::Input::Reset();
    engine::ui::EventSystem::Reset();
    engine::ui::UISystem::Get().Install();
    engine::Input::Install();
}

inline void ResetTouchInput() {
    engine::Input::Reset();
    engine::ui::EventSystem::Reset();
}

} // namespace testsupport
