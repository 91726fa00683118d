/*
 * Runs a chest tile with two separate ways to buy: the tile's own button for one chest and a
 * second button for a fixed count at a bulk price. The base class stores the item id and then
 * calls OnInitialize, which wires the second button and draws the tile. The bulk offer is looked
 * up in the shop configuration at each redraw and each bulk press instead of being kept, and every
 * purchase attempt ends in a redraw.
 */
#include "progression/ui/shop/LegendaryChestElement.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/shop/BulkPurchaseButton.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("Shop/LegendaryChestElement", &LegendaryChestElement::Build);

// False means that the configuration has no bulk offer for this item; the discount must not be
// used then.
bool TryGetDiscount(const ItemId& itemId, ShopDiscountSpecification& discount) {
    return GameConfiguration::Instance()->ShopConfiguration().TryGetShopDiscountOf(itemId, discount);
}
} // namespace

void LegendaryChestElement::OnInitialize() {
    if (BulkPurchaseButton* bulk = _bulkPurchaseButton.Get(); bulk && bulk->SelfButton) {
        // The base class subscribes only to the tile's own button. The callback captures a bare
        // this, so the connection is held in a member and shares the tile's lifetime.
        _bulkConnection = bulk->SelfButton->Clicked.Subscribe([this] { OnBulkPurchaseClicked(); });
    }
    RefreshVisuals();
}

void LegendaryChestElement::RefreshVisuals() {
    // The item has to be one with a currency cost, since the single price below is read from it.
    const auto& item = GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithCurrencyItem>(_itemId);
    ShopDiscountSpecification discount;
    if (BulkPurchaseButton* bulk = _bulkPurchaseButton.Get()) {
        // Without an offer only the bulk button goes away; the single purchase is still drawn
        // below. The button is set active again in the other case because an earlier redraw may
        // have hidden it.
        if (TryGetDiscount(_itemId, discount)) {
            bulk->gameObject()->SetActive(true);
            bulk->OnInitialize(discount.BuyCount, discount.NewCost.Type(), discount.NewCost.Amount());
        } else {
            bulk->gameObject()->SetActive(false);
            TvkLogger::LogError(fmt::format(NoDiscountError, _itemId.ToString()));
        }
    }
    SetText(_nameText, item.DisplayName);
    SetText(_descriptionText, item.Description);
    SetText(_singleBuyText, "Open x1");
    if (engine::ui::Image* icon = _icon.Get()) UiSprites::Apply(*icon, item.Icon);
    if (ShopItemPriceIndicator* price = _priceIndicator.Get()) price->SetupWith(item.Cost.Type(), item.Cost.Amount());
    // The mode governs the single button alone: a chest with a free claim left still offers its
    // bulk purchase beside it.
    ShowMode(FreeOrRewardedOr(TileMode::Price));
}

void LegendaryChestElement::OnClicked() {
    // When this starts an advertisement, its result callback redraws the tile again through
    // DoOnRefreshItem.
    BuyFreeRewardedOrWithCurrency();
    RefreshVisuals();
}

void LegendaryChestElement::OnBulkPurchaseClicked() {
    ShopDiscountSpecification discount;
    if (!TryGetDiscount(_itemId, discount)) {
        TvkLogger::LogError(fmt::format(NoDiscountError, _itemId.ToString()));
        return;
    }
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    // The test of Shop() comes first, so a missing manager is never called and counts as a
    // purchase that did not go through.
    ShowPurchase(Shop() && Shop()->TryBuyShopItemWithDiscount(_itemId, discount.BuyCount, items, resources), items, resources);
    RefreshVisuals();
}

engine::Object* LegendaryChestElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<LegendaryChestElement>(parent, "LegendaryChestElement", ShopLayout::ChestTile);
    engine::Object* root = tile->gameObject();
    // Positions are of the parts' bottom-left or top-left corners.
    ShopTileLook::AddIcon(*tile, {0.0f, 0.5f}, {20.0f, 10.0f}, ShopLayout::ChestIcon);
    ShopTileLook::AddName(*tile, {0.0f, 1.0f}, {192.0f, -24.0f}, {300.0f, 40.0f}, 30.0f);
    ShopTileLook::AddDescription(*tile, {0.0f, 1.0f}, {192.0f, -68.0f}, {300.0f, 56.0f}, 17.0f);
    // The columns are 350 - 192 = 158 apart, so ChestBuyButton.x has to stay below that or the two
    // buttons overlap. The labels above them start at 20 + 76 = 96 from the bottom.
    const float singleX = 192.0f, bulkX = 350.0f, buttonY = 20.0f;
    tile->_singleBuyText.Reset(MenuLook::Label(root, "SingleBuyText", "", 20.0f, {0.0f, 0.0f}, {singleX, buttonY + 76.0f},
                                               {ShopLayout::ChestBuyButton.x, 28.0f}, MenuLook::TextColor()));
    ShopTileLook::AddBuyButton(*tile, ShopTileLook::PriceKind::Currency, {0.0f, 0.0f}, {singleX, buttonY}, ShopLayout::ChestBuyButton, 24.0f);

    // The bulk button: "Open x{0}" over its own price.
    engine::ui::Button* bulkFace = MenuLook::ColorButton(root, "BulkPurchaseButton", "", {0.0f, 0.0f}, {bulkX, buttonY},
                                                         ShopLayout::ChestBuyButton, MenuLook::AccentColor());
    auto* bulk = bulkFace->gameObject()->AddComponent<BulkPurchaseButton>();
    // Has to be set before the tile is initialised, because OnInitialize subscribes only to a
    // button it finds here.
    bulk->SelfButton.Reset(bulkFace);
    tile->_bulkPurchaseButton.Reset(bulk);
    // Centred below, this leaves a margin of 14 at the left and right and 10 at the top and
    // bottom.
    const glm::vec2 priceSize = ShopLayout::ChestBuyButton - glm::vec2(28.0f, 20.0f);
    ShopItemPriceIndicator* bulkPrice = ShopItemPriceIndicator::Build(bulkFace->gameObject(), "Price", priceSize, 24.0f);
    bulkPrice->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, priceSize);
    bulk->_priceIndicator.Reset(bulkPrice);
    bulk->_buyAmountText.Reset(MenuLook::Label(bulkFace->gameObject(), "BuyAmount", "", 20.0f, {0.5f, 1.0f}, {0.0f, 32.0f},
                                               {ShopLayout::ChestBuyButton.x, 28.0f}, MenuLook::TextColor()));
    ShopTileLook::AddRewardedAdRunner(*tile);
    ShopTileLook::AddNotificationDot(*tile);
    return root;
}

} // namespace varnok
