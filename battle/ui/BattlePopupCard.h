#pragma once

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "progression/ui/MenuLook.h"

#include <glm/glm.hpp>
#include <string>

namespace varnok {

// A battle popup of kind P on a titled card: it pops open in `popDuration` seconds, and a tap
// beside it does not close it (the battle waits for its answer).
template <class P>
P* BuildBattlePopup(engine::Object* parent, const std::string& name, glm::vec2 size, const std::string& title, float popDuration) {
    engine::ui::Image* card = MenuLook::PopupCard(parent, name, size, title);
    auto* popup = card->gameObject()->AddComponent<P>();
    MenuLook::PopMotion(*popup, popDuration);
    popup->SetUseBackgroundClose(false);
    return popup;
}

} // namespace varnok
