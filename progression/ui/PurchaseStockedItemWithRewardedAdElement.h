#pragma once

#include "engine/Ref.h"
#include "progression/ui/PurchaseWithRewardedAdButton.h"

namespace engine::ui {
class Text;
}

namespace varnok {

// The energy offer with a daily stock of advertisements: shows how much energy it gives and
// how many of today's advertisements are left, and stays disabled once none are.
class PurchaseStockedItemWithRewardedAdElement : public PurchaseWithRewardedAdButton {
public:
    varnok::ItemId _itemId;
    engine::Ref<engine::ui::Text> _energyAmountText;
    engine::Ref<engine::ui::Text> _stockAmountText;

    void Update() override;

    std::string TypeName() const override { return "PurchaseStockedItemWithRewardedAdElement"; }

protected:
    void OnEnabled() override;
};

} // namespace varnok
