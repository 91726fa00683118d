/*
 * Fills a bulk-buy button with its amount and price; an amount of 10 reads "Open x10", and a text
 * or price indicator that is missing is skipped.
 */
#include "progression/ui/shop/BulkPurchaseButton.h"

#include "engine/ui/Text.h"
#include "progression/ui/ShopItemPriceIndicator.h"

#include <fmt/format.h>

namespace varnok {

void BulkPurchaseButton::OnInitialize(int amountToBuy, const ResourceType& type, int price) {
    if (engine::ui::Text* t = _buyAmountText.Get()) t->SetText(fmt::format("Open x{0}", amountToBuy));
    if (ShopItemPriceIndicator* p = _priceIndicator.Get()) p->SetupWith(type, price);
}

} // namespace varnok
