/*
 * Runs the tile of a supply crate, which is bought with an item or, through a second button, for
 * an advertisement. Build wires the parts, OnInitialize fills in what stays the same, and
 * RefreshVisuals brings the price and the advertisement button up to date after a press or an
 * advertisement's result. Apart from that, a looping tween makes the glow pulse, started anew
 * whenever the tile is enabled.
 */
#include "progression/ui/shop/SupplyCrateElement.h"

#include "core/ui/UiSprites.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/PurchaseWithRewardedAdButton.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/shop/ShopLayout.h"
#include "progression/ui/shop/ShopTileLook.h"

namespace varnok {

// Shared by all crate tiles and raised on a successful purchase of any crate; it does not tell
// which one.
engine::Event<> SupplyCrateElement::OpenedForTutorial;

namespace {
// Registers Build under this name during static initialisation, before the program asks for the
// template. The name must match the one used to look it up.
const engine::TemplateRegistration registration("Shop/SupplyCrateElement", &SupplyCrateElement::Build);

// Needs the configuration to be there; ShopTab::Initialize starts the groups only once it is
// loaded.
const PurchasableWithItemItem& CrateOf(const ItemId& itemId) {
    return GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithItemItem>(itemId);
}
} // namespace

void SupplyCrateElement::OnInitialize() {
    const PurchasableWithItemItem& crate = CrateOf(_itemId);
    if (engine::ui::Image* b = _backgroundImage.Get()) UiSprites::Apply(*b, crate.ItemBackground);
    SetText(_nameText, crate.DisplayName);
    SetText(_descriptionText, crate.Description);
    if (engine::ui::Image* icon = _icon.Get()) UiSprites::Apply(*icon, crate.Icon);
    // The button learns its reason and item before RefreshVisuals can show it.
    if (PurchaseWithRewardedAdButton* ad = _purchaseWithRewardedAdButton.Get()) {
        ad->SetAdReason(_itemId.ToString());
        ad->SetRewardItem(_itemId);
    }
    RefreshVisuals();
}

void SupplyCrateElement::RefreshVisuals() {
    const PurchasableWithItemItem& crate = CrateOf(_itemId);
    if (PurchaseWithRewardedAdButton* ad = _purchaseWithRewardedAdButton.Get()) {
        const ShopManager* shop = Shop();
        // Without a shop the advertisement is not offered; otherwise the crate must allow it and
        // have some of its stock left.
        const bool offered = shop && shop->CanBePurchasedWithRewardedAd(_itemId) && shop->GetRemainingAdStockOf(_itemId) > 0;
        ad->gameObject()->SetActive(offered);
        // The button reports each advertisement once; the tile then hides it when the day's
        // stock is used.
        if (offered && !ad->HasResultCallback()) {
            // The result may come after the tile is gone, so the callback holds a Ref and tests it
            // instead of using `this`. The outcome itself is ignored: the stock is read again
            // either way.
            engine::Ref<SupplyCrateElement> self(this);
            ad->SetResultCallback([self](bool) {
                if (SupplyCrateElement* tile = self.Get()) tile->RefreshVisuals();
            });
        }
    }
    if (ShopItemPriceIndicator* price = _priceIndicator.Get()) price->SetupWith(crate.Cost, 1);
    // The advertisement has its own button here, so the main button stays in price mode and does
    // not use its free or rewarded layer.
    ShowMode(TileMode::Price);
}

void SupplyCrateElement::OnClicked() {
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    if (Shop() && Shop()->TryBuyShopItemWithItem(_itemId, items, resources)) {
        // Raised before the earnings popup is asked for, so listeners hear of the purchase first.
        OpenedForTutorial.Raise();
        ShowEarnings(items, resources);
    } else {
        // Every failure ends in the same "Cannot afford!" message, a missing shop included.
        ShowPurchase(false, items, resources);
    }
    RefreshVisuals();
}

void SupplyCrateElement::OnEnable() {
    // Enabling again without this would leave two tweens fading the same image.
    KillShine();
    engine::ui::Image* bottom = _bottomImage.Get();
    // Build adds the component before it wires the glow, so an enable in between finds no image.
    if (!bottom) return;
    // Back to full opacity first; a fade cut short would otherwise become the upper end of the new
    // loop.
    bottom->SetColor(glm::vec4(1.0f));
    _shineTween = engine::ui::UITweens::Fade(*bottom, 0.25f, 1.0f);
    // Fades from 1 to 0.25 in a second and back in the next, without end, so one breath takes two
    // seconds.
    _shineTween->SetLoops(-1, engine::LoopType::Yoyo).SetLink(gameObject());
}

bool SupplyCrateElement::Shining() const { return _shineTween && _shineTween->IsActive(); }

void SupplyCrateElement::KillShine() {
    if (_shineTween) _shineTween->Kill();
    _shineTween.reset();
}

engine::Object* SupplyCrateElement::Build(engine::Object* parent) {
    auto* tile = ShopTileLook::Create<SupplyCrateElement>(parent, "SupplyCrateElement", ShopLayout::CrateTile);
    engine::Object* root = tile->gameObject();
    engine::ui::Image* background = MenuLook::Picture(root, "Background", "", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    background->rectTransform()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    background->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    tile->_backgroundImage.Reset(background);
    // The glow under the crate that breathes while the tile is shown.
    engine::ui::Image* glow = engine::ui::Widgets::CreatePanel(root, "BottomImage", glm::vec4(1.0f), ShopLayout::CrateIcon * 0.15f);
    // The glow is 132 by 36, and its radius of 18 rounds the ends fully. It is created before the
    // icon, which therefore lies over it.
    glow->rectTransform()->Place({0.5f, 0.5f}, {0.0f, -6.0f}, glm::vec2(ShopLayout::CrateIcon * 1.1f, ShopLayout::CrateIcon * 0.3f));
    glow->SetShadow(glm::vec4(1.0f, 0.9f, 0.55f, 0.7f), 18.0f, {0.0f, 0.0f});
    glow->SetRaycastTarget(false);
    tile->_bottomImage.Reset(glow);
    ShopTileLook::AddIcon(*tile, {0.5f, 0.5f}, {0.0f, 40.0f}, ShopLayout::CrateIcon);
    ShopTileLook::AddName(*tile, {0.5f, 1.0f}, {0.0f, -12.0f}, {224.0f, 34.0f}, 24.0f);
    ShopTileLook::AddDescription(*tile, {0.5f, 0.0f}, {0.0f, 80.0f}, {224.0f, 52.0f}, 15.0f);
    // The button spans 14 to 164 of the 244-wide tile and the advertisement button 174 to 230,
    // leaving 10 between them. The result is null for a currency price and is not needed.
    ShopTileLook::AddBuyButton(*tile, ShopTileLook::PriceKind::Currency, {0.0f, 0.0f}, {14.0f, 12.0f}, ShopLayout::CrateBuyButton, 24.0f);

    engine::ui::Button* adFace =
        MenuLook::GlyphButton(root, "PurchaseWithRewardedAdButton", "\xE2\x96\xB6", {1.0f, 0.0f}, {-14.0f, 14.0f}, ShopLayout::CrateAdButton,
                              engine::ui::Rgb(0x8E5BE8)); // ▶
    auto* ad = adFace->gameObject()->AddComponent<PurchaseWithRewardedAdButton>();
    ad->SelfButton.Reset(adFace);
    tile->_purchaseWithRewardedAdButton.Reset(ad);
    // No lock cover, notification dot or advertisement runner is added, so those fields of the
    // tile stay empty.
    return root;
}

} // namespace varnok
