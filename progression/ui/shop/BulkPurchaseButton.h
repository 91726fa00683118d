#pragma once

#include "data/ids/ResourceType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace varnok {

class ShopItemPriceIndicator;

// The button that buys several of an offer at once for its bulk price.
class BulkPurchaseButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> SelfButton;
    engine::Ref<engine::ui::Text> _buyAmountText;
    engine::Ref<ShopItemPriceIndicator> _priceIndicator;

    // "Open x{0}" and the price.
    void OnInitialize(int amountToBuy, const ResourceType& type, int price);

    std::string TypeName() const override { return "BulkPurchaseButton"; }
};

} // namespace varnok
