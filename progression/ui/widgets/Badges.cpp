// The two bobbing badges' looks.
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/widgets/NotificationIndicatorBehaviour.h"
#include "progression/ui/widgets/UpgradeIndicator.h"

namespace varnok {

namespace {

// Makes the face both badges share and puts the behaviour B on it. B needs a _selfRectTransform
// field, which it has from BobbingIndicatorBase.
template <class B>
B* BuildBadge(engine::Object* parent, const char* name, float size, const glm::vec4& color, const char* glyph) {
    engine::ui::Image* dot = engine::ui::Widgets::CreatePanel(parent, name, color, size * 0.5f, true);
    // Pushes the dot past the parent's corner by a fifth of its size: 6.8 units right and up for a
    // size of 34.
    dot->rectTransform()->Place({1.0f, 1.0f}, {size * 0.2f, size * 0.2f}, {size, size});
    dot->SetOutline(MenuLook::TextColor(), 2.5f);
    dot->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 5.0f, {0.0f, -2.0f});
    // The badge lies over its parent's corner, so neither the dot nor its mark may take clicks
    // meant for what is below.
    dot->SetRaycastTarget(false);
    engine::ui::Image* mark = engine::ui::Widgets::CreatePanel(dot->gameObject(), "Mark", MenuLook::TextColor(), 0.0f);
    mark->rectTransform()->Stretch();
    mark->SetIcon(glyph, 0.7f);
    mark->SetRaycastTarget(false);
    // Switched off before the behaviour is added, so the bob does not start until a screen
    // activates the badge, when its rectangle is already set and placed.
    dot->gameObject()->SetActive(false);
    auto* badge = dot->gameObject()->AddComponent<B>();
    badge->_selfRectTransform.Reset(dot->rectTransform());
    return badge;
}

} // namespace

NotificationIndicatorBehaviour* NotificationIndicatorBehaviour::Build(engine::Object* parent, float size) {
    return BuildBadge<NotificationIndicatorBehaviour>(parent, "NotificationIndicator", size, MenuLook::BadColor(), "!");
}

UpgradeIndicator* UpgradeIndicator::Build(engine::Object* parent, float size) {
    return BuildBadge<UpgradeIndicator>(parent, "UpgradeIndicator", size, MenuLook::GoodColor(), "\xE2\x96\xB2"); // ▲
}

} // namespace varnok
