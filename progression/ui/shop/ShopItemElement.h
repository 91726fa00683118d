#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/shop/ShopManager.h"

#include <optional>
#include <string>

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class IAPCostElement;
class RewardedAdButton;
class TvkInAppPurchaseProductId;
class ShopItemPriceIndicator;

// A tile of the shop: one offer, bought by pressing its button. What the button offers is the
// tile's mode; a subclass decides it from the shop's rules and the tile shows the matching
// layer (of those its template has).
class ShopItemElement : public engine::Component {
public:
    static constexpr const char* CannotAffordMessage = "Cannot afford!";

    enum class TileMode {
        DailyFree,  // today's free claim
        Rewarded,   // a claim for a watched advertisement
        Price,      // bought with currency, a key or in the store
        Locked,     // the store cannot sell it now
        Owned,      // a store pack already bought
        OutOfStock, // a deal sold out
        Empty,      // a deal slot without a deal
    };

    const varnok::ItemId& ItemId() const { return _itemId; }
    TileMode Mode() const { return _mode; }
    engine::ui::Button* SelfButton() const { return _button.Get(); }

    // Keeps the id, makes a press call OnClicked and sets the tile up.
    void Initialize(const varnok::ItemId& itemId);
    void RefreshItem() { DoOnRefreshItem(); }
    virtual void DoOnRefreshItem() = 0;
    // Starts a rewarded advertisement for the tile's item, one at a time.
    void ShowRewardedAd();
    bool CanTriggerRewardedAd() const;

    // The parts of the template; any of them may be absent.
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::Object> _dailyFreeLayer;
    engine::Ref<engine::Object> _rewardedLayer;
    engine::Ref<engine::Object> _priceLayer;
    engine::Ref<engine::Object> _lockLayer;
    engine::Ref<engine::ui::Text> _lockText;
    engine::Ref<engine::Object> _alreadyPurchasedLayer;
    engine::Ref<engine::Object> _outOfStockLayer;
    engine::Ref<engine::Object> _notificationDot;
    engine::Ref<ShopItemPriceIndicator> _priceIndicator;
    // Runs the tile's advertisements; it sits on a part that takes no touches.
    engine::Ref<RewardedAdButton> _rewardedAd;

protected:
    virtual void OnInitialize() = 0;
    virtual void OnClicked() = 0;
    // After a watched advertisement: the item's rewarded grant, shown in the earnings popup.
    virtual void OnRewardedAdRewardEarned();

    // Shows the layers of a mode; the button takes presses in the first three only.
    void ShowMode(TileMode mode);
    // Daily free, else rewarded, else `otherwise`, by the day's stocks of the tile's item.
    TileMode FreeOrRewardedOr(TileMode otherwise) const;
    // Whether a press is today's free claim or an advertisement (and handles it), as the
    // first two steps of every press.
    bool TryClaimFreeOrRewarded();
    // A purchase's outcome: the earnings popup, or "Cannot afford!".
    static void ShowPurchase(bool bought, const ShopManager::GrantedItems& items, const ShopManager::GrantedResources& resources);
    static void ShowEarnings(const ShopManager::GrantedItems& items, const ShopManager::GrantedResources& resources);
    static ShopManager* Shop() { return ShopManager::Instance(); }
    void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) const;
    // A store product's price on `cost`; when the store cannot sell it now (no network, no
    // store, no price) the tile is locked with the reason and "Price: ???", and false returns.
    bool ShowStorePrice(const TvkInAppPurchaseProductId* productId, IAPCostElement* cost);
    // The press of a tile sold for currency: today's free claim, else an advertisement, else
    // the purchase with its outcome shown.
    void BuyFreeRewardedOrWithCurrency();

    varnok::ItemId _itemId;

private:
    static std::optional<std::string> StoreLockReason(const TvkInAppPurchaseProductId* productId);

    TileMode _mode = TileMode::Price;
    engine::ScopedConnection _clickConnection;
};

} // namespace varnok
