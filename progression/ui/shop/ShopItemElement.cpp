/*
 * Carries what the shop's tiles share: the press, the display modes, and the ways to pay by free
 * claim, advertisement, currency or store. Derived tiles fill in the refresh and the click from
 * these helpers, choosing a mode with FreeOrRewardedOr and showing it with ShowMode. Layers, texts
 * and buttons are reached through Refs that may be unset, so a tile needs only the parts it uses.
 */
#include "progression/ui/shop/ShopItemElement.h"

#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/RewardedAdButton.h"
#include "progression/ui/shop/IAPCostElement.h"
#include "progression/ui/shop/ShopTileLook.h"

namespace varnok {

namespace {
void Toggle(const engine::Ref<engine::Object>& layer, bool shown) {
    if (engine::Object* o = layer.Get()) o->SetActive(shown);
}
} // namespace

void ShopItemElement::Initialize(const varnok::ItemId& itemId) {
    // Stored before OnInitialize, where derived tiles already look up their item by this id.
    _itemId = itemId;
    if (engine::ui::Button* b = _button.Get()) _clickConnection = b->Clicked.Subscribe([this] { OnClicked(); });
    OnInitialize();
}

bool ShopItemElement::CanTriggerRewardedAd() const {
    const RewardedAdButton* ad = _rewardedAd.Get();
    return ad && !ad->AdPending();
}

void ShopItemElement::ShowRewardedAd() {
    RewardedAdButton* ad = _rewardedAd.Get();
    // A press during a pending advertisement is dropped, so the callback of the first one is not
    // replaced.
    if (!ad || ad->AdPending()) return;
    ad->SetAdReason(_itemId.ToString());
    // The outcome comes back once; only a reward grants (the finished event after it finds the
    // press already ended).
    engine::Ref<ShopItemElement> self(this);
    ad->SetResultCallback([self](bool rewarded) {
        // The tile can be destroyed before the result arrives, which is why the callback holds a
        // Ref and not this.
        ShopItemElement* tile = self.Get();
        if (!tile) return;
        if (rewarded) tile->OnRewardedAdRewardEarned();
        // Comes after the grant so the tile shows the stock that is left, and also runs when no
        // reward was earned.
        tile->DoOnRefreshItem();
    });
    // Last, because the reason and the callback have to be in place before the advertisement can
    // report.
    ad->Press();
}

void ShopItemElement::OnRewardedAdRewardEarned() {
    ShopManager* shop = Shop();
    if (!shop) return;
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    shop->OnRewardedAdWatchedFor(_itemId, items, resources);
    ShowEarnings(items, resources);
}

// Sets every layer on each call, so nothing of the previous mode stays visible. Empty matches none
// of the tests: all the layers go off and the button stops taking presses.
void ShopItemElement::ShowMode(TileMode mode) {
    _mode = mode;
    Toggle(_dailyFreeLayer, mode == TileMode::DailyFree);
    Toggle(_rewardedLayer, mode == TileMode::Rewarded);
    Toggle(_notificationDot, mode == TileMode::DailyFree || mode == TileMode::Rewarded);
    Toggle(_priceLayer, mode == TileMode::Price || mode == TileMode::Locked || mode == TileMode::Owned);
    Toggle(_lockLayer, mode == TileMode::Locked);
    Toggle(_alreadyPurchasedLayer, mode == TileMode::Owned);
    Toggle(_outOfStockLayer, mode == TileMode::OutOfStock);
    if (engine::ui::Button* b = _button.Get()) {
        b->SetInteractable(mode == TileMode::DailyFree || mode == TileMode::Rewarded || mode == TileMode::Price);
    }
    // The price of an owned pack is still shown, on a face that does not invite a press.
    if (engine::Object* price = _priceLayer.Get()) {
        if (auto* face = price->GetComponent<engine::ui::Image>()) face->SetColor(ShopTileLook::PriceFace(mode != TileMode::Owned));
    }
}

ShopItemElement::TileMode ShopItemElement::FreeOrRewardedOr(TileMode otherwise) const {
    const ShopManager* shop = Shop();
    if (!shop) return otherwise;
    // Both the permission and some remaining stock are needed, and a free claim goes before an
    // advertisement. With 0 free claims and 2 advertisements left, and both permitted, the result
    // is Rewarded.
    if (shop->CanBePurchasedDailyFree(_itemId) && shop->GetRemainingFreeClaimStockOf(_itemId) > 0) return TileMode::DailyFree;
    if (shop->CanBePurchasedWithRewardedAd(_itemId) && shop->GetRemainingAdStockOf(_itemId) > 0) return TileMode::Rewarded;
    return otherwise;
}

bool ShopItemElement::TryClaimFreeOrRewarded() {
    ShopManager* shop = Shop();
    if (!shop) return false;
    // Worked out anew instead of read from _mode, as the stock may have changed since the last
    // refresh. Price only stands for neither here.
    const TileMode mode = FreeOrRewardedOr(TileMode::Price);
    if (mode == TileMode::DailyFree) {
        shop->BuyWithDailyFreeStock(_itemId);
        return true;
    }
    if (mode == TileMode::Rewarded) {
        ShowRewardedAd();
        // True means that the press is dealt with, not that a reward was granted. It holds even if
        // an advertisement was already pending, so the caller does not go on to charge currency.
        return true;
    }
    return false;
}

void ShopItemElement::ShowPurchase(bool bought, const ShopManager::GrantedItems& items, const ShopManager::GrantedResources& resources) {
    if (bought) ShowEarnings(items, resources);
    else MidScreenMessage::Show(CannotAffordMessage);
}

void ShopItemElement::ShowEarnings(const ShopManager::GrantedItems& items, const ShopManager::GrantedResources& resources) {
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(resources, items));
    }
}

// Checks from the widest cause to the narrowest and reports the first that applies: connection,
// store, then product. An empty result means that the product can be sold.
std::optional<std::string> ShopItemElement::StoreLockReason(const TvkInAppPurchaseProductId* productId) {
    const ShopManager* shop = Shop();
    if (!shop || !shop->IsInternetAvailable()) return std::string("Check Your Internet Connection");
    if (!shop->IsInAppPurchaseAvailable()) return std::string("Store Not Available, Come Back Later");
    if (!productId || !shop->GetIapProductPrice(*productId)) return std::string("Product Not Available, Come Back Later");
    return std::nullopt;
}

bool ShopItemElement::ShowStorePrice(const TvkInAppPurchaseProductId* productId, IAPCostElement* cost) {
    if (std::optional<std::string> lock = StoreLockReason(productId)) {
        SetText(_lockText, *lock);
        if (cost) cost->SetPrice("Price: ???");
        // The mode is already set when this returns false, so the caller must not choose another;
        // after true, choosing one is the caller's part.
        ShowMode(TileMode::Locked);
        return false;
    }
    // Shop() and productId need no test here: StoreLockReason has given a reason if either was
    // null.
    if (cost) cost->SetPrice(Shop()->GetIapProductPrice(*productId));
    return true;
}

void ShopItemElement::BuyFreeRewardedOrWithCurrency() {
    if (TryClaimFreeOrRewarded()) return;
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    // Reached only when neither a free claim nor an advertisement took the press. A missing shop
    // manager counts as a failed purchase.
    ShowPurchase(Shop() && Shop()->TryBuyShopItemWithCurrency(_itemId, items, resources), items, resources);
}

void ShopItemElement::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) const {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

} // namespace varnok
