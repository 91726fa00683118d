#pragma once

#include "engine/Ref.h"
#include "progression/ui/shop/ShopItemElement.h"

namespace varnok {

class ItemIndicator;

// One of today's deals, by its slot: bought with currency at its discount, or for a watched
// advertisement. A slot without a deal (a new day drew fewer) shows an empty tile.
class DailyDealElement : public ShopItemElement {
public:
    engine::Ref<ItemIndicator> _itemIndicator;
    engine::Ref<engine::Object> _discountLayer;
    engine::Ref<engine::ui::Text> _discountText;

    int Slot() const { return _slot; }
    void SetSlot(int slot);
    void DoOnRefreshItem() override;
    std::string TypeName() const override { return "DailyDealElement"; }
    // The template "Shop/DailyDealElement".
    static engine::Object* Build(engine::Object* parent);

protected:
    void OnInitialize() override {}
    void OnClicked() override;
    void OnRewardedAdRewardEarned() override;

private:
    const DailyShopItemData* Deal() const;
    void ShowDeal(const DailyShopItemData& deal);
    void ShowEmpty();

    int _slot = -1;
    std::optional<ItemAndCount> _shownDeal;
};

} // namespace varnok
