/*
 * Fills the gem offer with the energy and price of the shop item named by _itemId, then hands that
 * id to the callback kept by Initialize whenever a touch goes down on it.
 */
#include "progression/ui/popups/PurchaseEnergyWithGemsElement.h"

#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "engine/ui/Text.h"
#include "progression/ui/ShopItemPriceIndicator.h"

#include <fmt/format.h>

namespace varnok {

void PurchaseEnergyWithGemsElement::Initialize(std::function<void(const ItemId&)> doOnClick) {
    const auto& item = GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithCurrencyItem>(_itemId);
    // Read once here, so a changed price shows up only after another Initialize.
    _requiredResourceAmount = item.Cost.Amount();
    int energy = 0;
    item.ResourceContents.TryGetAmount(ResourceType::Energy, energy);
    if (engine::ui::Text* t = _energyAmountText.Get()) t->SetText(fmt::format("x{0}", energy));
    if (ShopItemPriceIndicator* price = _priceIndicator.Get()) price->SetupWith(ResourceType::Gem, _requiredResourceAmount);
    _doOnClick = std::move(doOnClick);
}

void PurchaseEnergyWithGemsElement::OnPointerDown(engine::ui::PointerEventData&) {
    // Empty until Initialize has run, so an earlier touch is ignored.
    if (_doOnClick) _doOnClick(_itemId);
}

} // namespace varnok
