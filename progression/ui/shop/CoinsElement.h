#pragma once

#include "progression/ui/shop/ShopItemElement.h"

namespace varnok {

// A coin pack, bought with gems, today's free claim or an advertisement.
class CoinsElement : public ShopItemElement {
public:
    void DoOnRefreshItem() override;
    std::string TypeName() const override { return "CoinsElement"; }
    // The template "Shop/CoinsElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override { DoOnRefreshItem(); }
    void OnClicked() override;
};

} // namespace varnok
