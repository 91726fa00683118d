/*
 * Assembles the shop tiles' parts from the menu's common widgets and stores each in the tile's
 * matching field, so the tile can later fill in texts and switch layers. Texts and pictures start
 * empty. The order of calls matters, because a part added later lies over the earlier ones. The
 * faces, covers and dot let touches through, which leaves the buy button to receive the press.
 */
#include "progression/ui/shop/ShopTileLook.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/RewardedAdButton.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/shop/IAPCostElement.h"
#include "progression/ui/shop/ShopItemElement.h"
#include "progression/ui/shop/ShopLayout.h"

namespace varnok {

using engine::ui::Image;
using engine::ui::Rgb;
using engine::ui::Text;
using engine::ui::Widgets;

namespace {

// A layer of the buy button: its own face colour, filling the button, taking no touches.
engine::Object* Layer(engine::Object* button, const std::string& name, const glm::vec4& color) {
    // The layers of a button fill the same area and cover one another, so one should be active at
    // a time.
    Image* face = Widgets::CreatePanel(button, name, color, MenuLook::SmallRadius, true);
    face->rectTransform()->Stretch();
    // A face that took touches would keep them from the button beneath it.
    face->SetRaycastTarget(false);
    return face->gameObject();
}

Text* LayerLabel(engine::Object* layer, const std::string& text, float fontSize) {
    Text* label = Widgets::CreateLabel(layer, "Label", text, fontSize, MenuLook::TextColor(), true);
    label->rectTransform()->Stretch(8.0f, 2.0f, 8.0f, 2.0f);
    // The text may shrink to 12 to fit, so `fontSize` is the size wished for, not a promise.
    label->SetBestFit(true, 12.0f);
    label->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 2.0f);
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

engine::Object* ShopTileLook::Card(engine::Object* parent, const std::string& name, const glm::vec2& size) {
    Image* card = MenuLook::CardPanel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size, MenuLook::CardLightColor());
    card->SetOutline(Rgb(0xFFFFFF, 0.08f), 2.0f);
    card->SetRaycastTarget(false);
    return card->gameObject();
}

void ShopTileLook::AddName(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, float fontSize) {
    Text* name = MenuLook::Label(tile.gameObject(), "Name", "", fontSize, anchor, position, box, MenuLook::TextColor());
    // One line that shrinks to fit.
    name->SetWrap(false);
    tile._nameText.Reset(name);
}

void ShopTileLook::AddDescription(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, float fontSize) {
    Text* text = MenuLook::Label(tile.gameObject(), "Description", "", fontSize, anchor, position, box, MenuLook::MutedColor());
    text->SetWrap(true);
    tile._descriptionText.Reset(text);
}

void ShopTileLook::AddIcon(ShopItemElement& tile, glm::vec2 anchor, glm::vec2 position, float size) {
    tile._icon.Reset(MenuLook::Picture(tile.gameObject(), "Icon", "", anchor, position, {size, size}));
}

// For a currency price the indicator goes into the tile and the result is null. For a store price
// the tile's indicator stays empty and the cost element is returned; the tile has no common field
// for it, so the caller must keep it.
IAPCostElement* ShopTileLook::AddBuyButton(ShopItemElement& tile, PriceKind price, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                           float fontSize) {
    engine::ui::Button* button = MenuLook::ColorButton(tile.gameObject(), "BuyButton", "", anchor, position, size, MenuLook::GoodColor());
    tile._button.Reset(button);
    engine::Object* b = button->gameObject();
    // None of the layers is switched off here; ShowMode picks the visible one, so a tile needs a
    // mode before it is shown.
    engine::Object* free = Layer(b, "DailyFreeLayer", MenuLook::GoodColor());
    LayerLabel(free, "FREE", fontSize);
    tile._dailyFreeLayer.Reset(free);
    engine::Object* rewarded = Layer(b, "RewardedLayer", Rgb(0x8E5BE8));
    LayerLabel(rewarded, "\xE2\x96\xB6 FREE", fontSize); // ▶
    tile._rewardedLayer.Reset(rewarded);
    engine::Object* sold = Layer(b, "OutOfStockLayer", PriceFace(false));
    LayerLabel(sold, "Sold Out", fontSize);
    tile._outOfStockLayer.Reset(sold);
    engine::Object* priceLayer = Layer(b, "PriceLayer", PriceFace(true));
    tile._priceLayer.Reset(priceLayer);
    if (price == PriceKind::Currency) {
        // The price is inset by 14 at the sides and 9 above and below: in the small button of 136
        // by 56 it gets 108 by 38.
        ShopItemPriceIndicator* indicator = ShopItemPriceIndicator::Build(priceLayer, "Price", {size.x - 28.0f, size.y - 18.0f}, fontSize);
        indicator->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                                                   {size.x - 28.0f, size.y - 18.0f});
        tile._priceIndicator.Reset(indicator);
        return nullptr;
    }
    // The cost element sits on the price layer itself, so it is hidden together with that layer.
    // Its label stays blank until a price is set.
    auto* cost = priceLayer->AddComponent<IAPCostElement>();
    cost->_priceText.Reset(LayerLabel(priceLayer, "", fontSize));
    return cost;
}

void ShopTileLook::AddRewardedAdRunner(ShopItemElement& tile) {
    engine::ui::RectTransform* rt = Widgets::CreateRect(tile.gameObject(), "RewardedAd");
    tile._rewardedAd.Reset(rt->gameObject()->AddComponent<RewardedAdButton>());
}

void ShopTileLook::AddNotificationDot(ShopItemElement& tile) {
    // A corner radius of half the size makes the square panel a circle: 13 for a dot of 26.
    Image* dot = Widgets::CreatePanel(tile.gameObject(), "NotificationDot", MenuLook::BadColor(), ShopLayout::NotificationDot * 0.5f, true);
    // Anchored to the card's top right corner and moved 8 outwards both ways, so the dot overhangs
    // the edge.
    dot->rectTransform()->Place({1.0f, 1.0f}, {8.0f, 8.0f}, glm::vec2(ShopLayout::NotificationDot));
    dot->SetOutline(Rgb(0xFFFFFF), 3.0f);
    dot->SetRaycastTarget(false);
    tile._notificationDot.Reset(dot->gameObject());
}

void ShopTileLook::AddLockOverlay(ShopItemElement& tile) {
    Image* cover = Widgets::CreatePanel(tile.gameObject(), "LockLayer", Rgb(0x0C1020, 0.78f), MenuLook::Radius, true);
    cover->rectTransform()->Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    // The cover does not stop presses; a locked tile ignores them because ShowMode turns its
    // button off.
    cover->SetRaycastTarget(false);
    Text* text = MenuLook::Label(cover->gameObject(), "LockText", "", 22.0f, {0.5f, 0.5f}, {0.0f, 30.0f}, {0.0f, 0.0f}, MenuLook::TextColor());
    // Stretching takes the place of the position and the zero size given above, so the message
    // follows the size of the cover.
    text->rectTransform()->Stretch(14.0f, 20.0f, 14.0f, 90.0f);
    text->SetWrap(true);
    tile._lockLayer.Reset(cover->gameObject());
    tile._lockText.Reset(text);
}

void ShopTileLook::AddPurchasedStamp(ShopItemElement& tile) {
    Image* stamp = Widgets::CreatePanel(tile.gameObject(), "AlreadyPurchasedLayer", MenuLook::GoodColor(), MenuLook::SmallRadius, true);
    stamp->rectTransform()->Place({0.5f, 0.5f}, {0.0f, ShopLayout::PackBandY}, {260.0f, 64.0f});
    stamp->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 10.0f, {0.0f, -4.0f});
    stamp->SetRaycastTarget(false);
    // The label is a child of the stamp, so it tilts by the same 8 degrees.
    stamp->gameObject()->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 8.0f));
    LayerLabel(stamp->gameObject(), "\xE2\x9C\x94 Purchased", 30.0f); // ✔
    tile._alreadyPurchasedLayer.Reset(stamp->gameObject());
}

glm::vec4 ShopTileLook::PriceFace(bool pressable) { return pressable ? MenuLook::BlueColor() : Rgb(0x5A6070); }

// From the bottom of the 220-high tile the parts stack closely: button 10 to 66, description 70 to
// 94, picture 96 to 176, name 178 to 210. Making one larger means moving its neighbours.
IAPCostElement* ShopTileLook::AddSmallTileParts(ShopItemElement& tile, PriceKind price) {
    // Positions are of the parts' anchor points (anchor and pivot are one point).
    AddName(tile, {0.5f, 1.0f}, {0.0f, -10.0f}, {140.0f, 32.0f}, 24.0f);
    AddIcon(tile, {0.5f, 0.5f}, {0.0f, 26.0f}, ShopLayout::SmallIcon);
    AddDescription(tile, {0.5f, 0.0f}, {0.0f, 70.0f}, {146.0f, 24.0f}, 16.0f);
    IAPCostElement* cost = AddBuyButton(tile, price, {0.5f, 0.0f}, {0.0f, 10.0f}, ShopLayout::SmallBuyButton, 24.0f);
    AddRewardedAdRunner(tile);
    // Added after the button so that it covers the price, and before the dot so that the dot stays
    // on top.
    if (price == PriceKind::Store) AddLockOverlay(tile);
    AddNotificationDot(tile);
    return cost;
}

} // namespace varnok
