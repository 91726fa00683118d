/*
 * Builds a small card naming a chapter and a wave, in a larger lit form for the current reward or
 * a dimmer one for its neighbours, with both texts empty until SetView fills them.
 */
#include "progression/ui/popups/WaveRewardElement.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ui/MenuLook.h"

#include <fmt/format.h>

namespace varnok {

void WaveRewardElement::SetView(const std::string& levelName, int waveNumber) {
    if (engine::ui::Text* t = _chapterText.Get()) t->SetText(levelName);
    if (engine::ui::Text* t = _waveText.Get()) t->SetText(fmt::format("Wave {0}", waveNumber));
}

WaveRewardElement* WaveRewardElement::Build(engine::Object* parent, const std::string& name, float x, bool current) {
    // The current reward's card is larger and lit; its neighbours are dimmer.
    const glm::vec2 size = current ? glm::vec2{150.0f, 110.0f} : glm::vec2{120.0f, 90.0f};
    // Measured to the top edge, the current card spans 80 to 190 below the parent's top and a
    // neighbour 90 to 180, so both are centred at 135.
    engine::ui::Image* card =
        MenuLook::CardPanel(parent, name, {0.5f, 1.0f}, {x, current ? -80.0f : -90.0f}, size, current ? MenuLook::AccentColor() : MenuLook::CardLightColor());
    card->SetRaycastTarget(false);
    auto* element = card->gameObject()->AddComponent<WaveRewardElement>();
    const glm::vec4 ink = current ? MenuLook::BackdropColor() : MenuLook::TextColor();
    // The texts take 0.4 and 0.35 of the card's height: 44 and 38.5 on the 110 card, which with
    // the two margins of 10 leaves 7.5 between them.
    element->_chapterText.Reset(MenuLook::Label(card->gameObject(), "Chapter", "", current ? 26.0f : 20.0f, {0.5f, 1.0f}, {0.0f, -10.0f},
                                                {size.x - 12.0f, size.y * 0.4f}, ink));
    element->_waveText.Reset(MenuLook::Label(card->gameObject(), "Wave", "", current ? 24.0f : 18.0f, {0.5f, 0.0f}, {0.0f, 10.0f},
                                             {size.x - 12.0f, size.y * 0.35f}, ink));
    return element;
}

} // namespace varnok
