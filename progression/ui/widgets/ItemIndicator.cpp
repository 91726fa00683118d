/*
 * Builds a square tile from a background, a picture and two texts, and fills it on demand. Build
 * creates the parts with empty contents and stores references to them; SetView then writes the
 * contents and can be called again to reuse the tile. The parts are anchored to shares of the
 * tile, so SetSize changes the tile's own rectangle and the parts follow. Each setter skips a part
 * whose reference is empty, so a tile with fewer parts still works.
 */
#include "progression/ui/widgets/ItemIndicator.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <fmt/format.h>

namespace varnok {

using engine::ui::Image;
using engine::ui::Text;

void ItemIndicator::SetView(const std::string& rewardIcon, int rewardAmount, const std::string& backgroundImage,
                            const std::optional<std::string>& infoText) {
    if (Image* i = _rewardIcon.Get()) i->SetSprite(rewardIcon);
    if (Text* t = _rewardAmountText.Get()) t->SetText(fmt::format("x{0}", rewardAmount));
    if (Image* b = _backgroundImage.Get()) b->SetSprite(backgroundImage);
    // No info text writes an empty string, so a reused tile does not keep the line of its previous
    // contents.
    if (Text* t = _infoText.Get()) t->SetText(infoText.value_or(std::string()));
}

void ItemIndicator::Toggle(bool isEnabled) { gameObject()->SetActive(isEnabled); }

void ItemIndicator::SetSize(float newSize) {
    if (engine::ui::RectTransform* rt = _rectTransform.Get()) rt->SetSizeDelta({newSize, newSize});
    // The radius is in units, not a share, so it has to be worked out again for each size: 110 *
    // 0.18 = 19.8.
    if (Image* b = _backgroundImage.Get()) b->SetCornerRadius(newSize * BackgroundCornerShare);
    // Inside a layout group the tile asks for the same size.
    if (auto* le = gameObject()->GetComponent<engine::ui::LayoutElement>()) {
        le->preferredWidth = newSize;
        le->preferredHeight = newSize;
    }
}

ItemIndicator* ItemIndicator::Build(engine::Object* parent, float size) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "ItemIndicator");
    rt->SetSizeDelta({size, size});
    // Gives a parent layout group the tile's size; SetSize later looks this element up and keeps
    // it in step.
    auto* le = rt->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = size;
    le->preferredHeight = size;
    auto* tile = rt->gameObject()->AddComponent<ItemIndicator>();
    tile->_rectTransform.Reset(rt);

    // Every part scales with the tile, so SetSize keeps the proportions.
    Image* background = MenuLook::Picture(rt->gameObject(), "Background", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    background->rectTransform()->Stretch();
    // The tile's picture is a rounded card; its shadow follows the same corners.
    background->SetCornerRadius(size * BackgroundCornerShare);
    background->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 6.0f, {0.0f, -3.0f});
    tile->_backgroundImage.Reset(background);
    Image* icon = MenuLook::Picture(rt->gameObject(), "Icon", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // With a zero size delta the picture fills exactly the area between its anchors: 0.68 by 0.64
    // of the tile, or 74.8 by 70.4 units at size 110.
    icon->rectTransform()->SetAnchors({0.16f, 0.26f}, {0.84f, 0.9f});
    icon->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    tile->_rewardIcon.Reset(icon);
    Text* amount = MenuLook::Label(rt->gameObject(), "Amount", "", size * 0.24f, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                   MenuLook::TextColor());
    // The amount's strip reaches 0.3 and the picture starts at 0.26, so they overlap slightly; the
    // text shadow keeps the number readable there.
    amount->rectTransform()->SetAnchors({0.04f, 0.0f}, {0.96f, 0.3f});
    amount->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    amount->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), 2.0f);
    tile->_rewardAmountText.Reset(amount);
    Text* info = MenuLook::Label(rt->gameObject(), "Info", "", size * 0.15f, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                 MenuLook::MutedColor());
    info->rectTransform()->SetAnchors({0.04f, 0.82f}, {0.96f, 1.0f});
    info->rectTransform()->SetSizeDelta({0.0f, 0.0f});
    tile->_infoText.Reset(info);
    return tile;
}

} // namespace varnok
