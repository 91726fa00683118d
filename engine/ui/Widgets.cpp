/*
 * Assembles ready-made widgets out of objects, rectangles, graphics and behaviour components.
 * CreateRect makes the object under each part, called directly or through CreatePanel and
 * CreateLabel. The composite builders first create the visible children, then add the behaviour
 * component to the root object and hand it the parts it drives. Colours and sizes are read from
 * the current theme during the call and copied into the components, so nothing here restyles a
 * widget that already exists.
 */
#include "engine/ui/Widgets.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITheme.h"

#include <algorithm>

namespace engine::ui {

RectTransform* Widgets::CreateRect(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    o->SetLayer(UILayer);
    return o->AddComponent<RectTransform>();
}

Canvas* Widgets::CreateCanvas(const std::string& name, Object* parent, int sortingOrder) {
    RectTransform* rt = CreateRect(parent, name);
    rt->Stretch();
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

Image* Widgets::CreatePanel(Object* parent, const std::string& name, const glm::vec4& color, float radius, bool shadow) {
    RectTransform* rt = CreateRect(parent, name);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    img->SetCornerRadius(radius);
    // The offset is in UI units, and its negative y drops the shadow below the panel.
    if (shadow) img->SetShadow(UITheme::Current().panelShadow, UITheme::Current().shadowSoftness, {0.0f, -6.0f});
    return img;
}

Text* Widgets::CreateLabel(Object* parent, const std::string& name, const std::string& text, float size,
                           const glm::vec4& color, bool bold, TextAnchor alignment) {
    RectTransform* rt = CreateRect(parent, name);
    rt->Stretch();
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetAlignment(alignment);
    // Text must not take the touch, or a label lying over a button or toggle would catch it before
    // the graphic behind.
    t->SetRaycastTarget(false);
    return t;
}

Button* Widgets::CreateButton(Object* parent, const std::string& name, const std::string& label, const glm::vec2& size) {
    const UITheme& theme = UITheme::Current();
    Image* bg = CreatePanel(parent, name, theme.button, theme.buttonRadius, true);
    // Replaces the shadow CreatePanel has just set with one of softness 8 that drops 4 units
    // instead of 6.
    bg->SetShadow(theme.panelShadow, 8.0f, {0.0f, -4.0f});
    auto* rt = bg->rectTransform();
    // The larger value is taken per axis: with a minimum touch size of 96, a request of 260 by 88
    // becomes 260 by 96.
    rt->SetSizeDelta(glm::max(size, glm::vec2(theme.minimumTouchSize)));
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(bg);
    Text* t = CreateLabel(bg->gameObject(), "Label", label, theme.fontSize, theme.buttonText, true);
    // Overrides the full stretch from CreateLabel, so the text keeps 12 units free at the sides
    // and 6 above and below.
    t->rectTransform()->Stretch(12.0f, 6.0f, 12.0f, 6.0f);
    t->SetBestFit(true, 14.0f);
    t->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.3f}, 1.5f);
    return b;
}

Button* Widgets::CreateIconButton(Object* parent, const std::string& name, const std::string& glyph, float size) {
    const UITheme& theme = UITheme::Current();
    // Raised before anything uses it, because both the corner radius and the rectangle depend on
    // it. The radius is half the side, which makes the square a circle: a size of 88 gives a
    // radius of 44.
    size = std::max(size, theme.minimumTouchSize);
    Image* bg = CreatePanel(parent, name, theme.button, size * 0.5f, true);
    bg->SetShadow(theme.panelShadow, 8.0f, {0.0f, -4.0f});
    bg->rectTransform()->SetSizeDelta({size, size});
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(bg);
    RectTransform* iconRt = CreateRect(bg->gameObject(), "Icon");
    iconRt->Stretch();
    auto* icon = iconRt->gameObject()->AddComponent<Image>();
    icon->SetIcon(glyph, 0.6f);
    icon->SetColor(theme.buttonText);
    // The glyph covers the whole button, so it must let touches through to the background, which
    // is the target graphic.
    icon->SetRaycastTarget(false);
    return b;
}

Toggle* Widgets::CreateToggle(Object* parent, const std::string& name, const std::string& label, bool on) {
    const UITheme& theme = UITheme::Current();
    // The whole row takes the touch, through a panel that draws nothing.
    RectTransform* rt = CreatePanel(parent, name, glm::vec4(0.0f), 0.0f)->rectTransform();
    rt->SetSizeDelta({320.0f, std::max(64.0f, theme.minimumTouchSize)});
    Image* box = CreatePanel(rt->gameObject(), "Background", theme.field, 12.0f);
    // Anchored to the middle of the row's left edge, so the box keeps its place when the row is
    // made wider or taller.
    box->rectTransform()->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f});
    box->SetOutline(theme.button, 3.0f);
    RectTransform* markRt = CreateRect(box->gameObject(), "Checkmark");
    markRt->Stretch();
    auto* mark = markRt->gameObject()->AddComponent<Image>();
    mark->SetIcon("\xE2\x9C\x94", 0.75f); // ✔
    mark->SetColor(theme.accent);
    mark->SetRaycastTarget(false);
    Text* t = CreateLabel(rt->gameObject(), "Label", label, theme.fontSize, theme.text, false, TextAnchor::MiddleLeft);
    // The left inset of 72 is the box's width of 56 plus 16 units of space.
    t->rectTransform()->Stretch(72.0f, 0.0f, 0.0f, 0.0f);
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box);
    toggle->SetGraphic(mark);
    // Comes after SetGraphic, so the check mark is already attached when the state is applied, and
    // the starting state is not announced as a change.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Slider* Widgets::CreateSlider(Object* parent, const std::string& name, float min, float max, float value) {
    const UITheme& theme = UITheme::Current();
    // A fully transparent panel gives the whole row a graphic to be touched; track, fill and
    // handle below turn their own raycasts off in its favour.
    RectTransform* rt = CreatePanel(parent, name, glm::vec4(0.0f), 0.0f)->rectTransform();
    rt->SetSizeDelta({400.0f, std::max(56.0f, theme.minimumTouchSize)});
    Image* track = CreatePanel(rt->gameObject(), "Background", theme.field, 10.0f);
    // The anchors span the row's width at half its height, so a size delta of 0 by 20 means as
    // wide as the row and 20 units tall.
    track->rectTransform()->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track->rectTransform()->SetSizeDelta({0.0f, 20.0f});
    track->SetRaycastTarget(false);
    Image* fill = CreatePanel(track->gameObject(), "Fill", theme.button, 10.0f);
    fill->SetRaycastTarget(false);
    Image* handle = CreatePanel(rt->gameObject(), "Handle", theme.buttonText, 22.0f, true);
    // A negative size delta is measured against the anchor span, so the height relies on anchors
    // stretched vertically. In a row 56 units tall that gives 56 - 12 = 44, equal to the width,
    // and the radius of 22 makes the handle round.
    handle->rectTransform()->SetSizeDelta({44.0f, -12.0f});
    handle->SetRaycastTarget(false);
    auto* s = rt->gameObject()->AddComponent<Slider>();
    s->SetTargetGraphic(handle);
    s->SetFillRect(fill->rectTransform());
    s->SetHandleRect(handle->rectTransform());
    // The range is set before the value, so the value meets its final limits rather than the
    // slider's defaults.
    s->SetRange(min, max);
    s->SetValueWithoutNotify(value);
    return s;
}

Dropdown* Widgets::CreateDropdown(Object* parent, const std::string& name, const std::vector<std::string>& options) {
    const UITheme& theme = UITheme::Current();
    Image* bg = CreatePanel(parent, name, theme.field, 16.0f);
    bg->SetOutline(theme.button, 3.0f);
    bg->rectTransform()->SetSizeDelta({360.0f, std::max(72.0f, theme.minimumTouchSize)});
    Text* caption = CreateLabel(bg->gameObject(), "Label", "", theme.fontSize, theme.text, false, TextAnchor::MiddleLeft);
    // The right inset of 64 keeps long captions off the arrow, which is 44 wide and shifted 12
    // units inwards.
    caption->rectTransform()->Stretch(20.0f, 0.0f, 64.0f, 0.0f);
    RectTransform* arrowRt = CreateRect(bg->gameObject(), "Arrow");
    arrowRt->Place({1.0f, 0.5f}, {-12.0f, 0.0f}, {44.0f, 44.0f});
    auto* arrow = arrowRt->gameObject()->AddComponent<Image>();
    arrow->SetIcon("\xE2\x96\xBC", 0.6f); // ▼
    arrow->SetColor(theme.mutedText);
    arrow->SetRaycastTarget(false);
    auto* d = bg->gameObject()->AddComponent<Dropdown>();
    d->SetTargetGraphic(bg);
    // The caption is attached before the options arrive, so it is in place when they are set.
    d->SetCaption(caption);
    d->SetOptions(options);
    return d;
}

ScrollRect* Widgets::CreateScrollView(Object* parent, const std::string& name, float spacing) {
    // Transparent, but still a graphic, so the area between the rows can be touched as well.
    RectTransform* rt = CreatePanel(parent, name, glm::vec4(0.0f), 0.0f)->rectTransform();
    RectTransform* viewport = CreateRect(rt->gameObject(), "Viewport");
    viewport->Stretch();
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* content = CreateRect(viewport->gameObject(), "Content");
    // Anchored along the viewport's top edge with the pivot at the top, so added height extends
    // downwards and the first row stays where it is. The zero size delta makes the column as wide
    // as the viewport.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childForceExpandWidth = true;
    // Works with the layout group on the same object: the group arranges the rows, and the fitter
    // sizes the content to them.
    content->gameObject()->AddComponent<ContentSizeFitter>();
    auto* scroll = rt->gameObject()->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return scroll;
}

// Leaves the raycast setting alone, unlike the labels and icons above, because this image is there
// to take the touches. A transparent colour gives an invisible blocker.
Image* Widgets::CreateBlocker(Object* parent, const std::string& name, const glm::vec4& color) {
    RectTransform* rt = CreateRect(parent, name);
    rt->Stretch();
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

} // namespace engine::ui
