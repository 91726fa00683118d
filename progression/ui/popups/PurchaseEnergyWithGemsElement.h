#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>

namespace engine::ui {
class Text;
}

namespace varnok {

class ShopItemPriceIndicator;

// The energy offer paid with gems: shows the energy it gives and its price, and answers a touch
// going down on it (not a full click).
class PurchaseEnergyWithGemsElement : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    varnok::ItemId _itemId{"GemsEnergyPack"};
    engine::Ref<engine::ui::Text> _energyAmountText;
    engine::Ref<ShopItemPriceIndicator> _priceIndicator;

    void Initialize(std::function<void(const ItemId&)> doOnClick);
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    int RequiredResourceAmount() const { return _requiredResourceAmount; }

    std::string TypeName() const override { return "PurchaseEnergyWithGemsElement"; }

private:
    std::function<void(const ItemId&)> _doOnClick;
    int _requiredResourceAmount = 0;
};

} // namespace varnok
