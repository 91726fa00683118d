#pragma once

#include "data/ids/ItemId.h"
#include "progression/ui/RewardedAdButton.h"

namespace varnok {

// Buys a shop item with a watched advertisement and shows what it granted.
class PurchaseWithRewardedAdButton : public RewardedAdButton {
public:
    varnok::ItemId ItemId;

    void SetRewardItem(const varnok::ItemId& id) { ItemId = id; }

    std::string TypeName() const override { return "PurchaseWithRewardedAdButton"; }

protected:
    void OnRewardEarned() override;
};

} // namespace varnok
