/*
 * Builds and fills a small row of an icon and a price. Build creates the rectangle, image and
 * label and hands the last two to the component; the price stays empty until a SetupWith overload
 * writes it. Both overloads take the icon from the game configuration and skip a part that is
 * absent, so the text is still written when the configuration is missing.
 */
#include "progression/ui/ShopItemPriceIndicator.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include <fmt/format.h>

namespace varnok {

void ShopItemPriceIndicator::SetupWith(const ResourceType& resourceType, int amount) {
    if (engine::ui::Image* icon = _icon.Get()) {
        if (GameConfiguration* config = GameConfiguration::Instance()) {
            UiSprites::Apply(*icon, config->UiContentConfiguration().GetResourceUIData(resourceType).Icon);
        }
    }
    // An amount of 5 reads "x5"; what the player owns plays no part here.
    if (engine::ui::Text* text = _priceText.Get()) text->SetText(fmt::format("x{}", amount));
}

void ShopItemPriceIndicator::SetupWith(const ItemId& itemId, int amount) {
    if (engine::ui::Image* icon = _icon.Get()) {
        if (GameConfiguration* config = GameConfiguration::Instance()) {
            UiSprites::Apply(*icon, config->ItemConfiguration().GetIconOf(itemId));
        }
    }
    // Stays 0 without player data, so a need of 3 then reads "0/3". The inventory is read once per
    // call: call again after it changes.
    int owned = 0;
    if (PlayerDataController* data = PlayerDataController::Instance()) owned = data->GetPlayerData().Inventory.GetItemAmount(itemId);
    if (engine::ui::Text* text = _priceText.Get()) text->SetText(fmt::format("{}/{}", owned, amount));
}

ShopItemPriceIndicator* ShopItemPriceIndicator::Build(engine::Object* parent, const std::string& name, const glm::vec2& size,
                                                      float fontSize) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, name);
    rt->SetSizeDelta(size);
    engine::Object* root = rt->gameObject();
    engine::ui::RectTransform* iconRt = engine::ui::Widgets::CreateRect(root, "Icon");
    // Anchored along the whole left edge, so the zero height below means the full height of the
    // row; the width of `size.y` makes the icon square, 40 by 40 in a row 40 high.
    iconRt->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    iconRt->SetPivot({0.0f, 0.5f});
    iconRt->SetSizeDelta({size.y, 0.0f});
    auto* icon = iconRt->gameObject()->AddComponent<engine::ui::Image>();
    icon->SetRaycastTarget(false);
    engine::ui::Text* text = engine::ui::Widgets::CreateLabel(root, "Price", "", fontSize, engine::ui::UITheme::Current().buttonText,
                                                             true, engine::ui::TextAnchor::MiddleLeft);
    // Leaves 4 units after the icon: in a row 40 high the price starts at 44.
    text->rectTransform()->Stretch(size.y + 4.0f, 0.0f, 0.0f, 0.0f);
    text->SetWrap(false);
    text->SetBestFit(true, 12.0f);
    text->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.35f}, 1.5f);
    auto* indicator = root->AddComponent<ShopItemPriceIndicator>();
    indicator->_icon.Reset(icon);
    indicator->_priceText.Reset(text);
    return indicator;
}

} // namespace varnok
