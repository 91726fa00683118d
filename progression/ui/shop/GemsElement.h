#pragma once

#include "engine/Ref.h"
#include "progression/ui/shop/ShopItemElement.h"

namespace varnok {

class IAPCostElement;
class PurchasableWithIAPItem;

// A gem pack bought in the store, or with today's free claim or an advertisement. While the
// store cannot sell it the tile is locked and says why.
class GemsElement : public ShopItemElement {
public:
    engine::Ref<IAPCostElement> _iapCost;

    void DoOnRefreshItem() override;
    std::string TypeName() const override { return "GemsElement"; }
    // The template "Shop/GemsElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override;
    void OnClicked() override;

private:
    const PurchasableWithIAPItem& IapSpecs() const;
};

} // namespace varnok
