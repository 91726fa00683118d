/*
 * Draws a shop tile that sells coins and passes its clicks on to the purchase. A refresh reads the
 * item from the configuration, then chooses between a free, a rewarded and a priced offer. A click
 * tries to buy and refreshes at once, since the offer may have changed.
 */
#include "progression/ui/shop/CoinsElement.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "engine/ui/Image.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "engine/Templates.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("Shop/CoinsElement", &CoinsElement::Build);
}

void CoinsElement::DoOnRefreshItem() {
    const auto& item = GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithCurrencyItem>(_itemId);
    // Starts at zero, so the texts read 0 if the lookup finds no coins to write here.
    int coins = 0;
    item.ResourceContents.TryGetAmount(ResourceType::Coin, coins);
    SetText(_nameText, fmt::format("{0}", coins));
    SetText(_descriptionText, fmt::format("Adds {0} Coins", coins));
    if (engine::ui::Image* icon = _icon.Get()) UiSprites::Apply(*icon, item.Icon);
    const TileMode mode = FreeOrRewardedOr(TileMode::Price);
    // The price indicator is filled only when the price will be shown; the other modes leave it as
    // it was.
    if (mode == TileMode::Price) {
        if (ShopItemPriceIndicator* price = _priceIndicator.Get()) price->SetupWith(item.Cost.Type(), item.Cost.Amount());
    }
    ShowMode(mode);
}

void CoinsElement::OnClicked() {
    BuyFreeRewardedOrWithCurrency();
    DoOnRefreshItem();
}

engine::Object* CoinsElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<CoinsElement>(parent, "CoinsElement", ShopLayout::SmallTile);
    ShopTileLook::AddSmallTileParts(*tile, ShopTileLook::PriceKind::Currency);
    return tile->gameObject();
}

} // namespace varnok
