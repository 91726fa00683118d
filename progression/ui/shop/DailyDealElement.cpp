/*
 * Shows one of the day's deals in a shop tile and handles its purchase. The slot is the tile's
 * identity: each refresh, click and ad reward looks the deal up again in the shop manager by that
 * slot, and between calls the tile remembers only the item and count it last drew. A refresh
 * redraws name and picture when those differ, then picks one mode: empty, out of stock,
 * advertisement or price. The slot starts at -1, so SetSlot has to follow Initialize before the
 * tile shows a deal.
 */
#include "progression/ui/shop/DailyDealElement.h"

#include "core/logger/TvkLogger.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <fmt/format.h>

#include <cmath>

namespace varnok {

namespace {
const engine::TemplateRegistration registration("Shop/DailyDealElement", &DailyDealElement::Build);

const ItemConfiguration& Items() { return GameConfiguration::Instance()->ItemConfiguration(); }
} // namespace

// Null both without a shop manager and when no deal has this slot; callers treat the two alike.
// The match is on Slot, not on the position in the list, so gaps or another order do no harm.
const DailyShopItemData* DailyDealElement::Deal() const {
    const ShopManager* shop = Shop();
    if (!shop) return nullptr;
    for (const DailyShopItemData& deal : shop->GetDailyShopItems()) {
        if (deal.Slot == _slot) return &deal;
    }
    return nullptr;
}

void DailyDealElement::SetSlot(int slot) {
    _slot = slot;
    // Forgetting the drawn deal forces a redraw even when the new slot offers the same item and
    // count.
    _shownDeal.reset();
    DoOnRefreshItem();
}

void DailyDealElement::ShowDeal(const DailyShopItemData& deal) {
    // A new day can put another offer in the slot: the tile then shows that one.
    _shownDeal = deal.ItemAndCount;
    // The base class passes this id as the ad's reason, so it has to follow the deal in the slot.
    _itemId = deal.ItemAndCount.ItemId;
    const ShopItemSpecification& item = Items().GetShopItemSpecification(deal.ItemAndCount.ItemId);
    if (ItemIndicator* tile = _itemIndicator.Get()) {
        tile->Toggle(true);
        // Only the first item is pictured, with the deal's count rather than one from the item's
        // contents.
        if (!item.ItemContents.empty()) {
            const ItemSpecification& content = Items().GetSpecificationOfItem(item.ItemContents.front().ItemId);
            tile->SetView(content.Icon, deal.ItemAndCount.Count, content.ItemBackground, content.InfoText());
        } else {
            // A pack of currency shows its gems; one without gems (an energy pack) shows what it
            // does give rather than "x0" gems.
            ResourceType shown = ResourceType::Gem;
            int amount = 0;
            // Contents of 20 energy and no gems show as energy 20, the first entry. The IsEmpty
            // test keeps begin() from being dereferenced when there are no resources at all.
            if (!item.ResourceContents.TryGetAmount(ResourceType::Gem, amount) && !item.ResourceContents.IsEmpty()) {
                std::tie(shown, amount) = *item.ResourceContents.begin();
            }
            ItemIndicatorSet::ShowResource(*tile, shown, amount);
        }
    }
    SetText(_nameText, item.DisplayName);
}

void DailyDealElement::ShowEmpty() {
    // The picture is switched off here and only ShowDeal switches it on, so a deal that comes back
    // with the same item and count must count as new.
    _shownDeal.reset();
    if (ItemIndicator* tile = _itemIndicator.Get()) tile->Toggle(false);
    if (engine::Object* d = _discountLayer.Get()) d->SetActive(false);
    SetText(_nameText, "");
    ShowMode(TileMode::Empty);
}

void DailyDealElement::DoOnRefreshItem() {
    const DailyShopItemData* deal = Deal();
    if (!deal) {
        ShowEmpty();
        return;
    }
    // Stock and discount are not compared, because the steps below read them afresh on each
    // refresh.
    if (!_shownDeal || !(*_shownDeal == deal->ItemAndCount)) ShowDeal(*deal);
    // Tested before advertisement and price, so a sold-out deal offers neither.
    if (deal->RemainingStock <= 0) {
        if (engine::Object* d = _discountLayer.Get()) d->SetActive(false);
        ShowMode(TileMode::OutOfStock);
        return;
    }
    // The discount is a fraction: 0.125 becomes 12.5 and lround makes it "13%". A discount of 0.01
    // or less hides the ribbon.
    const bool discounted = deal->Discount > 0.01f;
    if (engine::Object* d = _discountLayer.Get()) d->SetActive(discounted);
    if (discounted) SetText(_discountText, fmt::format("{0}%\nOFF", static_cast<int>(std::lround(deal->Discount * 100.0f))));
    if (Shop()->CanBuyDailyShopItemWithRewardedAd(_slot)) {
        ShowMode(TileMode::Rewarded);
        return;
    }
    if (ShopItemPriceIndicator* price = _priceIndicator.Get()) {
        const Resource cost = Shop()->GetDailyShopItemCost(_slot);
        price->SetupWith(cost.Type(), cost.Amount());
    }
    ShowMode(TileMode::Price);
}

void DailyDealElement::OnClicked() {
    if (!Deal()) {
        ShowEmpty();
        return;
    }
    if (Shop()->CanBuyDailyShopItemWithRewardedAd(_slot)) {
        ShowRewardedAd();
    } else {
        ShopManager::GrantedItems items;
        ShopManager::GrantedResources resources;
        // The purchase runs while the arguments are evaluated, so its outcome is known before
        // ShowPurchase chooses between the earnings and the message.
        ShowPurchase(Shop()->TryBuyDailyShopItem(_slot, items, resources), items, resources);
    }
    DoOnRefreshItem();
}

void DailyDealElement::OnRewardedAdRewardEarned() {
    const DailyShopItemData* deal = Deal();
    if (!deal) {
        // The day changed while the advertisement played: the deal it was for is gone.
        TvkLogger::LogError("92356919");
        return;
    }
    // A copy, so the deal handed to the shop manager stays the same whatever the call does to the
    // stored deals.
    const DailyShopItemData watched = *deal;
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    Shop()->OnDailyShopItemRewardedAdWatched(watched, items, resources);
    ShowEarnings(items, resources);
}

engine::Object* DailyDealElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<DailyDealElement>(parent, "DailyDealElement", ShopLayout::SmallTile);
    engine::Object* root = tile->gameObject();
    ShopTileLook::AddName(*tile, {0.5f, 1.0f}, {0.0f, -10.0f}, {140.0f, 32.0f}, 20.0f);
    ItemIndicator* indicator = ItemIndicator::Build(root, ShopLayout::DealIndicator);
    indicator->_rectTransform->Place({0.5f, 0.5f}, {0.0f, 16.0f}, glm::vec2(ShopLayout::DealIndicator));
    tile->_itemIndicator.Reset(indicator);
    ShopTileLook::AddBuyButton(*tile, ShopTileLook::PriceKind::Currency, {0.5f, 0.0f}, {0.0f, 10.0f}, ShopLayout::SmallBuyButton, 24.0f);
    // Presses in the advertisement mode depend on _rewardedAd: while it is unset, ShowRewardedAd
    // returns without doing anything.
    ShopTileLook::AddRewardedAdRunner(*tile);
    // The discount ribbon over the picture's top-left corner, clear of the name.
    engine::ui::Image* ribbon = engine::ui::Widgets::CreatePanel(root, "DiscountLayer", MenuLook::BadColor(), MenuLook::SmallRadius, true);
    ribbon->rectTransform()->Place({0.0f, 1.0f}, {-8.0f, -46.0f}, {54.0f, 46.0f});
    ribbon->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 6.0f, {0.0f, -3.0f});
    ribbon->SetRaycastTarget(false);
    engine::ui::Text* discount = MenuLook::Label(ribbon->gameObject(), "Discount", "", 17.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 46.0f},
                                                 MenuLook::TextColor());
    discount->SetLineSpacing(0.9f);
    tile->_discountLayer.Reset(ribbon->gameObject());
    tile->_discountText.Reset(discount);
    ShopTileLook::AddNotificationDot(*tile);
    return root;
}

} // namespace varnok
