#include "progression/ui/shop/GemsElement.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "data/ids/TvkInAppPurchaseProductId.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "progression/ui/shop/IAPCostElement.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("Shop/GemsElement", &GemsElement::Build);
}

const PurchasableWithIAPItem& GemsElement::IapSpecs() const {
    return GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithIAPItem>(_itemId);
}

// A tile of another kind of item fails here, at the tab's start-up.
void GemsElement::OnInitialize() { DoOnRefreshItem(); }

void GemsElement::DoOnRefreshItem() {
    const PurchasableWithIAPItem& specs = IapSpecs();
    // The pack is named on a locked tile too, under the store's message.
    int gems = 0;
    specs.ResourceContents.TryGetAmount(ResourceType::Gem, gems);
    SetText(_nameText, fmt::format("{0}", gems));
    SetText(_descriptionText, fmt::format("Adds {0} Gems", gems));
    if (engine::ui::Image* icon = _icon.Get()) UiSprites::Apply(*icon, specs.Icon);
    if (ShowStorePrice(specs.ProductId.get(), _iapCost.Get())) ShowMode(FreeOrRewardedOr(TileMode::Price));
}

void GemsElement::OnClicked() {
    if (!TryClaimFreeOrRewarded()) {
        // The earnings popup follows when the store reports the purchase.
        if (ShopManager* shop = Shop()) shop->TryBuyShopItemWithIAP(_itemId, IapSpecs());
    }
    DoOnRefreshItem();
}

engine::Object* GemsElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<GemsElement>(parent, "GemsElement", ShopLayout::SmallTile);
    tile->_iapCost.Reset(ShopTileLook::AddSmallTileParts(*tile, ShopTileLook::PriceKind::Store));
    return tile->gameObject();
}

} // namespace varnok
