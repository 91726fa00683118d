#pragma once

#include "core/ui/TvkPopupBase.h"
#include "core/ui/UITweenAnimations.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/popups/PopupCoverShade.h"

#include <glm/glm.hpp>
#include <string>

namespace varnok {

// The card every menu popup is built on: centred, with its title ribbon, growing out of the
// middle with a little overshoot and shrinking back, and shading a popup it opens over.
struct MenuPopupLook {
    static constexpr float AnimationDuration = 0.25f;

    template <class T>
    static T* Create(engine::Object* parent, const std::string& name, const glm::vec2& size, const std::string& title) {
        // The popup's object holds the shade for a popup under it, then the card over it.
        engine::ui::RectTransform* frame = engine::ui::Widgets::CreateRect(parent, name);
        frame->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
        auto* popup = frame->gameObject()->template AddComponent<T>();
        MenuLook::PopMotion(*popup, AnimationDuration);
        PopupCoverShade::Build(*popup);
        MenuLook::PopupCard(frame->gameObject(), "Card", size, title);
        return popup;
    }
};

} // namespace varnok
