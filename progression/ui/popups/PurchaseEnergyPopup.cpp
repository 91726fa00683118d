/*
 * Offers an energy refill in two ways, for gems or for watching an advertisement. Build makes both
 * cards and gives each offer its element, then Initialize and DoBeforeOpening hand those elements
 * their callbacks. A touch on the gem card comes back here with the item's id, and the shop's
 * answer decides between the earnings popup and a message with the price. The advertisement's
 * result changes nothing in this popup.
 */
#include "progression/ui/popups/PurchaseEnergyPopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ShopItemSpecification.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/shop/ShopManager.h"
#include "progression/ui/PurchaseStockedItemWithRewardedAdElement.h"
#include "progression/ui/ShopItemPriceIndicator.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/popups/PurchaseEnergyWithGemsElement.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const TvkFrameRegistration registration("PurchaseEnergyPopup", TvkFrameRegistry::Kind::Popup, 121, &PurchaseEnergyPopup::Build);

// Centred 110 either side of the middle, two cards 200 wide leave a gap of 20 between them and
// take 420 of the popup's 480.
constexpr glm::vec2 OfferSize{200.0f, 300.0f};
constexpr float OfferX = 110.0f;
} // namespace

void PurchaseEnergyPopup::Initialize() {
    TvkPopupBase::Initialize();
    if (auto* b = _closeButton.Get()) _closeConnection = b->Clicked.Subscribe([this] { Close(); });
    const GameConfiguration* config = GameConfiguration::Instance();
    // The gem element reads its price and contents from the configuration as soon as it is
    // initialised, so without a loaded one it is left alone: its texts stay as built, and a touch
    // on it finds no callback and does nothing.
    if (!config || !config->IsLoaded()) return;
    if (auto* gems = _purchaseWithGemElement.Get()) gems->Initialize([this](const ItemId& id) { TryPurchaseEnergyWithGem(id); });
}

void PurchaseEnergyPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    if (auto* ad = _purchaseWithRewardedAdElement.Get()) ad->SetResultCallback([this](bool r) { OnRewardedAdCompletedWithResult(r); });
}

void PurchaseEnergyPopup::TryPurchaseEnergyWithGem(const ItemId& itemId) {
    ShopManager* shop = ShopManager::Instance();
    ShopManager::GrantedItems items;
    ShopManager::GrantedResources resources;
    // The shop fills items and resources during the purchase, and they are then handed to the
    // earnings popup, which is opened after this one has been told to close.
    if (shop && shop->TryBuyShopItemWithCurrency(itemId, items, resources)) {
        Close();
        if (TvkUIController* ui = TvkUIController::Instance()) {
            ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(resources, items));
        }
        return;
    }
    const auto& item = GameConfiguration::Instance()->ItemConfiguration().GetShopItemSpecification<PurchasableWithCurrencyItem>(itemId);
    // The message names the full price, not the shortfall: a cost of 80 reads "You need x80 gems."
    // whatever the player holds.
    MidScreenMessage::Show(fmt::format(NotEnoughGemsMessage, item.Cost.Amount()));
}

engine::Object* PurchaseEnergyPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<PurchaseEnergyPopup>(parent, "PurchaseEnergyPopup", {480.0f, 520.0f}, "Get Energy");
    engine::Object* root = popup->gameObject();
    popup->_closeButton.Reset(MenuLook::CloseButton(root));
    MenuLook::Label(root, "Message", "Out of energy? Refill it here.", 24.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {420.0f, 40.0f},
                    MenuLook::MutedColor());

    // Two offers side by side: each a card with the energy it gives over how it is paid.
    auto offer = [root](const std::string& name, float x) {
        // The amount label starts empty and is returned along with the card, so that the offer's
        // own element can be given it to fill.
        engine::ui::Image* card = MenuLook::CardPanel(root, name, {0.5f, 0.0f}, {x, 40.0f}, OfferSize, MenuLook::CardLightColor());
        MenuLook::Picture(card->gameObject(), "Icon", "Icons/Currencies/Energy", {0.5f, 1.0f}, {0.0f, -24.0f}, {110.0f, 110.0f});
        engine::ui::Text* amount =
            MenuLook::Label(card->gameObject(), "EnergyAmount", "", 34.0f, {0.5f, 1.0f}, {0.0f, -140.0f}, {180.0f, 44.0f}, MenuLook::TextColor());
        return std::make_pair(card, amount);
    };
    auto [gemCard, gemAmount] = offer("PurchaseWithGems", -OfferX);
    auto* gems = gemCard->gameObject()->AddComponent<PurchaseEnergyWithGemsElement>();
    gems->_energyAmountText.Reset(gemAmount);
    engine::ui::Image* gemFace = engine::ui::Widgets::CreatePanel(gemCard->gameObject(), "Price", MenuLook::BlueColor(), MenuLook::SmallRadius, true);
    gemFace->rectTransform()->Place({0.5f, 0.0f}, {0.0f, 20.0f}, {170.0f, 70.0f});
    // The element that answers the touch sits on the card, so the price face drawn over it must
    // not take the touch away.
    gemFace->SetRaycastTarget(false);
    ShopItemPriceIndicator* price = ShopItemPriceIndicator::Build(gemFace->gameObject(), "PriceIndicator", {130.0f, 50.0f}, 28.0f);
    price->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 50.0f});
    gems->_priceIndicator.Reset(price);
    popup->_purchaseWithGemElement.Reset(gems);

    auto [adCard, adAmount] = offer("PurchaseWithRewardedAd", OfferX);
    engine::ui::Button* adFace = MenuLook::ColorButton(adCard->gameObject(), "WatchButton", "\xE2\x96\xB6 Watch", {0.5f, 0.0f},
                                                       {0.0f, 20.0f}, {170.0f, 70.0f}, engine::ui::Rgb(0x8E5BE8), 28.0f); // ▶
    // Unlike the gem offer's, this element sits on the button's object and not on the card, and it
    // is given the button as well.
    auto* ad = adFace->gameObject()->AddComponent<PurchaseStockedItemWithRewardedAdElement>();
    ad->SelfButton.Reset(adFace);
    ad->_itemId = ItemId("RewardedEnergyPack");
    ad->SetAdReason("RewardedEnergyPack");
    ad->_energyAmountText.Reset(adAmount);
    ad->_stockAmountText.Reset(MenuLook::Label(adCard->gameObject(), "Stock", "", 18.0f, {0.5f, 0.0f}, {0.0f, 94.0f}, {180.0f, 28.0f},
                                               MenuLook::MutedColor()));
    popup->_purchaseWithRewardedAdElement.Reset(ad);
    return root;
}

} // namespace varnok
