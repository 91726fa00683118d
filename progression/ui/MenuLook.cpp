/*
 * Builds the menu widgets in two layers. CardPanel, Picture, Label and ColorButton create a widget
 * under the given parent, place it and style it; the popup card, the picture and glyph buttons,
 * the reward grid and the level picture are put together from those and from plain engine widgets.
 * Nothing is remembered between calls, so a caller keeps the returned pointers if it wants to
 * change a piece later. Pictures, labels, glyphs and the title ribbon give up raycasts, so that a
 * touch on them reaches what lies beneath.
 */
#include "progression/ui/MenuLook.h"

#include "core/ui/TvkUIFrameBase.h"
#include "core/ui/TvkUiScaleDownOnClickAnimation.h"
#include "core/ui/UiSprites.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/widgets/CentredGridLayoutGroup.h"

#include <algorithm>

namespace varnok {

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Rgb;
using engine::ui::Text;
using engine::ui::UITheme;
using engine::ui::Widgets;

// Some of these colours are fixed here and the others are read from the current theme at each
// call. A widget receives the value at the moment it is built, so a theme has to be in force
// before the screens are made.
glm::vec4 MenuLook::BackdropColor() { return Rgb(0x141A2A); }
glm::vec4 MenuLook::CardColor() { return UITheme::Current().panel; }
glm::vec4 MenuLook::CardLightColor() { return Rgb(0x2E3858); }
glm::vec4 MenuLook::TextColor() { return UITheme::Current().text; }
glm::vec4 MenuLook::MutedColor() { return UITheme::Current().mutedText; }
glm::vec4 MenuLook::AccentColor() { return UITheme::Current().accent; }
glm::vec4 MenuLook::GoodColor() { return Rgb(0x3DBE5A); }
glm::vec4 MenuLook::BadColor() { return Rgb(0xE0504B); }
glm::vec4 MenuLook::BlueColor() { return UITheme::Current().button; }

Image* MenuLook::CardPanel(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           const glm::vec4& color) {
    Image* card = Widgets::CreatePanel(parent, name, color, Radius, true);
    card->rectTransform()->Place(anchor, position, size);
    card->SetShadow(UITheme::Current().panelShadow, UITheme::Current().shadowSoftness, {0.0f, -6.0f});
    return card;
}

Image* MenuLook::Picture(engine::Object* parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    // The white panel colour leaves the sprite's own colours untinted.
    Image* image = Widgets::CreatePanel(parent, name, glm::vec4(1.0f), 0.0f);
    image->rectTransform()->Place(anchor, position, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

Text* MenuLook::Label(engine::Object* parent, const std::string& name, const std::string& text, float size, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 box, const glm::vec4& color, engine::ui::TextAnchor alignment) {
    Text* label = Widgets::CreateLabel(parent, name, text, size, color, true, alignment);
    label->rectTransform()->Place(anchor, position, box);
    // The second value never exceeds the label's own size: a label of 28 passes 14, one of 12
    // passes 12.
    label->SetBestFit(true, std::min(size, 14.0f));
    label->SetRaycastTarget(false);
    return label;
}

Button* MenuLook::ColorButton(engine::Object* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, const glm::vec4& color, float fontSize) {
    // A height below the theme's touch minimum is raised before anything uses it, so the corner
    // radius and the placement both follow the final height. The width is left as given.
    size.y = std::max(size.y, UITheme::Current().minimumTouchSize);
    // Half the height caps the radius, since larger corners would overlap. With SmallRadius 14, a
    // button 72 high gets min(18, 36) = 18, and only one lower than 36 gets less.
    Image* face = Widgets::CreatePanel(parent, name, color, std::min(SmallRadius + 4.0f, size.y * 0.5f), true);
    face->rectTransform()->Place(anchor, position, size);
    face->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 8.0f, {0.0f, -5.0f});
    auto* button = face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    face->gameObject()->AddComponent<TvkUiScaleDownOnClickAnimation>();
    // An empty label creates no text object at all; PictureButton and GlyphButton rely on this to
    // put their own content on the face.
    if (!label.empty()) {
        Text* text = Widgets::CreateLabel(face->gameObject(), "Label", label, fontSize, MenuLook::TextColor(), true);
        text->rectTransform()->Stretch(10.0f, 4.0f, 10.0f, 4.0f);
        text->SetBestFit(true, 14.0f);
        text->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 2.0f);
        text->SetRaycastTarget(false);
    }
    return button;
}

Button* MenuLook::PictureButton(engine::Object* parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                                glm::vec2 position, float size, const glm::vec4& color) {
    Button* button = ColorButton(parent, name, "", anchor, position, {size, size}, color);
    // The picture takes 72% of the requested size and sits in the middle: a button of 100 holds a
    // picture of 72, which leaves a margin of 14 on each side.
    Picture(button->gameObject(), "Picture", sprite, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.72f));
    return button;
}

Image* MenuLook::PopupCard(engine::Object* parent, const std::string& name, glm::vec2 size, const std::string& title) {
    Image* card = CardPanel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size, CardColor());
    card->SetOutline(Rgb(0xFFFFFF, 0.08f), 2.0f);
    Image* ribbon = Widgets::CreatePanel(card->gameObject(), "TitleRibbon", AccentColor(), SmallRadius, true);
    // The ribbon hangs from the card's top edge, moved up by 26 so that it stands out over the
    // rim. Its width leaves 60 units of the card free but stops at 360: a card 400 wide gets a
    // ribbon of 340, one 500 wide gets 360.
    ribbon->rectTransform()->Place({0.5f, 1.0f}, {0.0f, 26.0f}, {std::min(size.x - 60.0f, 360.0f), 64.0f});
    ribbon->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 8.0f, {0.0f, -4.0f});
    ribbon->SetRaycastTarget(false);
    engine::ui::Text* label = Widgets::CreateLabel(ribbon->gameObject(), "Title", title, 32.0f, BackdropColor(), true);
    label->rectTransform()->Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    label->SetBestFit(true, 16.0f);
    return card;
}

Button* MenuLook::CloseButton(engine::Object* card) {
    // The offset of 18 in both directions pushes the button past the corner, so it covers less of
    // the card's content.
    return GlyphButton(card, "CloseButton", "\xE2\x9C\x96", {1.0f, 1.0f}, {18.0f, 18.0f}, 56.0f, BadColor()); // ✖
}

Button* MenuLook::GlyphButton(engine::Object* parent, const std::string& name, const std::string& glyph, glm::vec2 anchor,
                              glm::vec2 position, float size, const glm::vec4& color) {
    Button* button = ColorButton(parent, name, "", anchor, position, {size, size}, color);
    Image* icon = Widgets::CreatePanel(button->gameObject(), "Glyph", MenuLook::TextColor(), 0.0f);
    icon->rectTransform()->Stretch();
    // The glyph is drawn as an icon on a panel stretched over the whole face, not as a label, so
    // it follows the button even when ColorButton has raised the height.
    icon->SetIcon(glyph, 0.6f);
    icon->SetRaycastTarget(false);
    return button;
}

MenuLook::RewardGrid MenuLook::RewardGridWithClaim(engine::Object* card, float top, float height, float tileSize, int columns,
                                                   float claimBottom, bool scrolls) {
    // The width is fixed, so tile size and columns have to fit into 440 together with the gaps.
    // Three tiles of 120 take 3 * 120 + 2 * 18 = 396; four would need 534.
    const glm::vec2 box(440.0f, height);
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* grid = nullptr;
    if (scrolls) {
        scroll = Widgets::CreateScrollView(card, "ItemIndicatorScroll", 0.0f);
        scroll->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -top}, box);
        scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
        grid = Widgets::CreateRect(scroll->Content()->gameObject(), "ItemIndicatorGrid");
        // Inside the scroll view the grid is not placed by hand: it asks the content for the
        // height of the box.
        grid->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredHeight = height;
    } else {
        grid = Widgets::CreateRect(card, "ItemIndicatorGrid");
        grid->Place({0.5f, 1.0f}, {0.0f, -top}, box);
    }
    auto* layout = grid->gameObject()->AddComponent<CentredGridLayoutGroup>();
    layout->cellSize = {tileSize, tileSize};
    layout->spacing = {RewardTileSpacing, RewardTileSpacing};
    layout->constraintCount = columns;
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    Button* claim = ColorButton(card, "ClaimButton", "Claim", {0.5f, 0.0f}, {0.0f, claimBottom}, {260.0f, 84.0f}, GoodColor(), 32.0f);
    // The scroll pointer is null for a grid that does not scroll, so callers check it before use.
    return {grid->gameObject(), claim, scroll};
}

MenuLook::LevelPicture MenuLook::LevelPictureWithShadow(engine::Object* parent, glm::vec2 position, glm::vec2 size, glm::vec2 shadowOffset) {
    // The shadow is created before the icon because later siblings are drawn over earlier ones.
    // Both start with an empty sprite name and the same size, and only the offset separates them.
    Image* shadow = Picture(parent, "LevelShadowIcon", "", {0.5f, 1.0f}, position + shadowOffset, size);
    Image* icon = Picture(parent, "LevelIcon", "", {0.5f, 1.0f}, position, size);
    return {icon, shadow};
}

// Either image may be null and is then skipped. The shadow shows the same sprite tinted black at
// 40% opacity, which leaves only its silhouette.
void MenuLook::ShowLevelPicture(Image* icon, Image* shadow, const std::string& image) {
    if (icon) UiSprites::Apply(*icon, image);
    if (shadow) {
        UiSprites::Apply(*shadow, image);
        shadow->SetColor({0.0f, 0.0f, 0.0f, 0.4f});
    }
}

void MenuLook::PopMotion(TvkUIFrameBase& frame, float duration) {
    frame.OpeningAnimationType = frame.ClosingAnimationType = UITweenAnimations::AnimationTypes::ShrinkToCenter;
    // OutBack runs a little past the full size before settling, and InBack is its mirror image,
    // swelling slightly before the frame shrinks away. Both directions take the same duration.
    frame.openingEaseType = engine::Ease::OutBack;
    frame.closingEaseType = engine::Ease::InBack;
    frame.openingAnimationDuration = frame.closingAnimationDuration = duration;
}

} // namespace varnok
