/*
 * Builds a small rounded pill and fills it with a currency's icon and its hourly rate. Build
 * leaves the icon and text blank, so Initialize has to follow before the pill shows anything.
 */
#include "progression/ui/popups/IdleEarningInfoElement.h"

#include "core/ui/UiSprites.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <fmt/format.h>

namespace varnok {

void IdleEarningInfoElement::Initialize(const std::string& icon, int earningPerHour) {
    if (engine::ui::Image* image = _image.Get()) UiSprites::Apply(*image, icon);
    // A rate of 120 reads "120/H"; the number is printed in full, without shortening.
    if (engine::ui::Text* text = _text.Get()) text->SetText(fmt::format("{0}/H", earningPerHour));
}

IdleEarningInfoElement* IdleEarningInfoElement::Build(engine::Object* parent) {
    const glm::vec2 size{180.0f, 52.0f};
    // A corner radius of half the height, 26, makes the ends full half circles.
    engine::ui::Image* pill = engine::ui::Widgets::CreatePanel(parent, "IdleEarningInfoElement", MenuLook::BackdropColor(), size.y * 0.5f, true);
    pill->rectTransform()->SetSizeDelta(size);
    pill->SetRaycastTarget(false);
    auto* le = pill->gameObject()->AddComponent<engine::ui::LayoutElement>();
    // The size is repeated as the preferred size for a layout group that arranges the pills, such
    // as the row in IdleRewardPopup.
    le->preferredWidth = size.x;
    le->preferredHeight = size.y;
    auto* element = pill->gameObject()->AddComponent<IdleEarningInfoElement>();
    element->_image.Reset(MenuLook::Picture(pill->gameObject(), "Icon", "", {0.0f, 0.5f}, {4.0f, 0.0f}, {46.0f, 46.0f}));
    element->_text.Reset(MenuLook::Label(pill->gameObject(), "Text", "", 24.0f, {0.0f, 0.5f}, {56.0f, 0.0f}, {118.0f, 40.0f},
                                         MenuLook::TextColor(), engine::ui::TextAnchor::MiddleLeft));
    return element;
}

} // namespace varnok
