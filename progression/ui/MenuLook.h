#pragma once

#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class ScrollRect;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class TvkUIFrameBase;

// The menu screens' shared look: their colours, and builders for the pieces every screen is
// made of (cards with a soft shadow, picture images, bold labels, big buttons). Sizes are UI
// units of the 960-unit-high screen; every touch target is at least 48 high.
struct MenuLook {
    static constexpr float Radius = 22.0f;
    static constexpr float SmallRadius = 14.0f;
    static constexpr float ButtonHeight = 72.0f;

    static glm::vec4 BackdropColor();
    static glm::vec4 CardColor();
    static glm::vec4 CardLightColor();
    static glm::vec4 TextColor();
    static glm::vec4 MutedColor();
    static glm::vec4 AccentColor();
    static glm::vec4 GoodColor();
    static glm::vec4 BadColor();
    static glm::vec4 BlueColor();

    // A rounded card with a soft shadow, placed at one point of its parent.
    static engine::ui::Image* CardPanel(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                        glm::vec2 size, const glm::vec4& color);
    // A picture of the sprite library that does not catch touches.
    static engine::ui::Image* Picture(engine::Object* parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size);
    // A bold label in DejaVu Sans Bold.
    static engine::ui::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float size,
                                   glm::vec2 anchor, glm::vec2 position, glm::vec2 box, const glm::vec4& color,
                                   engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
    // A rounded button of a colour with a bold label, pressed down a little when touched.
    static engine::ui::Button* ColorButton(engine::Object* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                                           glm::vec2 position, glm::vec2 size, const glm::vec4& color, float fontSize = 28.0f);
    // A round button with a picture.
    static engine::ui::Button* PictureButton(engine::Object* parent, const std::string& name, const std::string& sprite,
                                             glm::vec2 anchor, glm::vec2 position, float size, const glm::vec4& color);
    // The card of a popup: centred, with a title ribbon; the popup's widgets go on it.
    static engine::ui::Image* PopupCard(engine::Object* parent, const std::string& name, glm::vec2 size, const std::string& title);
    // The round close button in a card's top-right corner.
    static engine::ui::Button* CloseButton(engine::Object* card);
    // A popup's motion: it grows from the centre with a little overshoot and shrinks back.
    static void PopMotion(TvkUIFrameBase& frame, float duration);
    static constexpr float RewardTileSpacing = 18.0f;
    // The tiles a popup grants, `columns` to a row in the middle of the card from `top` down,
    // with the big green Claim button at the card's foot. A scrolling grid sits in a box of
    // `height` that its rows scroll through when they are more than the box holds.
    struct RewardGrid {
        engine::Object* grid;
        engine::ui::Button* claim;
        engine::ui::ScrollRect* scroll = nullptr;
    };
    static RewardGrid RewardGridWithClaim(engine::Object* card, float top, float height, float tileSize, int columns, float claimBottom,
                                          bool scrolls = false);
    // A level's picture with its dark copy a little behind it, both empty until shown.
    struct LevelPicture {
        engine::ui::Image* icon;
        engine::ui::Image* shadow;
    };
    static LevelPicture LevelPictureWithShadow(engine::Object* parent, glm::vec2 position, glm::vec2 size, glm::vec2 shadowOffset);
    // Shows a level's image in its picture and, darkened, in the shadow.
    static void ShowLevelPicture(engine::ui::Image* icon, engine::ui::Image* shadow, const std::string& image);
    // A round button with a glyph of the icon font.
    static engine::ui::Button* GlyphButton(engine::Object* parent, const std::string& name, const std::string& glyph, glm::vec2 anchor,
                                           glm::vec2 position, float size, const glm::vec4& color);
};

} // namespace varnok
