#pragma once

#include "core/ui/TvkPopupBase.h"
#include "core/ui/UITweenAnimations.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "progression/ui/MenuLook.h"

#include <glm/glm.hpp>
#include <string>

namespace varnok {

// The card every menu popup is built on: centred, with its title ribbon, growing out of the
// middle with a little overshoot and shrinking back.
struct MenuPopupLook {
    static constexpr float AnimationDuration = 0.25f;

    template <class T>
    static T* Create(engine::Object* parent, const std::string& name, const glm::vec2& size, const std::string& title) {
        engine::ui::Image* card = MenuLook::PopupCard(parent, name, size, title);
        auto* popup = card->gameObject()->template AddComponent<T>();
        MenuLook::PopMotion(*popup, AnimationDuration);
        return popup;
    }
};

} // namespace varnok
