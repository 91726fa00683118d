/*
 * Writes a store price into its label, or clears the label without one.
 */
#include "progression/ui/shop/IAPCostElement.h"

#include "engine/ui/Text.h"

namespace varnok {

void IAPCostElement::SetPrice(const std::optional<std::string>& price) {
    if (engine::ui::Text* t = _priceText.Get()) t->SetText(price.value_or(std::string()));
}

} // namespace varnok
