#pragma once

#include "engine/Ref.h"
#include "progression/ui/shop/ShopItemElement.h"

namespace varnok {

class BulkPurchaseButton;

// The legendary chest: opened one at a time (free, for an advertisement or for currency) or
// several at once for the bulk price.
class LegendaryChestElement : public ShopItemElement {
public:
    static constexpr const char* NoDiscountError = "No discount specified for Legendary Chest {0}";

    engine::Ref<BulkPurchaseButton> _bulkPurchaseButton;
    engine::Ref<engine::ui::Text> _singleBuyText;

    void DoOnRefreshItem() override { RefreshVisuals(); }
    void OnBulkPurchaseClicked();
    std::string TypeName() const override { return "LegendaryChestElement"; }
    // The template "Shop/LegendaryChestElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override;
    void OnClicked() override;

private:
    void RefreshVisuals();
    engine::ScopedConnection _bulkConnection;
};

} // namespace varnok
