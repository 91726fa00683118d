/*
 * Asks the callbacks in CardRowSources what is possible, switches between two child buttons
 * accordingly, and hands the cards it gets back to one success callback. Build wires the
 * references that Initialize reads, so Initialize comes after it; SetSources comes before Show,
 * because without sources both buttons stay hidden. The currency path starts at the button's
 * Clicked event, the advertisement path at the result callback that UpdateVisibility installs. The
 * sources are held by plain pointer, so their owner must keep them alive while this control can be
 * shown or pressed.
 */
#include "battle/ui/RefreshCardsButton.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/RewardedAdButton.h"
#include "progression/ui/ShopItemPriceIndicator.h"

namespace varnok {

void RefreshCardsButton::Initialize(std::function<void(const std::vector<CardId>&)> onCardRefreshSuccessCallback) {
    GameConfiguration* configuration = GameConfiguration::Instance();
    ShopItemPriceIndicator* price = _priceIndicator.Get();
    // An unloaded configuration leaves the price as it was built; the callback and the click are
    // still set up below.
    if (price && configuration && configuration->IsLoaded()) {
        // The configured cost in its own currency: the refresh is paid in what the
        // configuration names, so the tile shows that and not always gems.
        const Resource& cost = configuration->CardConfiguration().CardRefreshCost();
        price->SetupWith(cost.Type(), cost.Amount());
    }
    _onCardRefreshSuccessCallback = std::move(onCardRefreshSuccessCallback);
    if (engine::ui::Button* button = _selfButton.Get()) _clicked = button->Clicked.Subscribe([this] { OnCurrencyRefresh(); });
}

// The root goes active first and then the two children are chosen, so the offer reflects the
// sources at the moment of showing. A later change in what the player can afford needs another
// call.
void RefreshCardsButton::Show() {
    gameObject()->SetActive(true);
    UpdateVisibility();
}

void RefreshCardsButton::Hide() { gameObject()->SetActive(false); }

bool RefreshCardsButton::CurrencyOffered() const {
    // ActiveSelf tells an object's own flag and not its parents', so a hidden root has to be
    // tested separately from the button: Hide leaves the button's flag as it was.
    return gameObject()->ActiveSelf() && _selfButton && _selfButton->gameObject()->ActiveSelf();
}

bool RefreshCardsButton::AdvertisementOffered() const {
    return gameObject()->ActiveSelf() && _rewardedAdButton && _rewardedAdButton->gameObject()->ActiveSelf();
}

void RefreshCardsButton::UpdateVisibility() {
    // The pointer, then the std::function, then its answer: calling an empty std::function throws,
    // so each step guards the next.
    const bool currency = _sources && _sources->CanRefreshCardsWithCurrency && _sources->CanRefreshCardsWithCurrency();
    const bool advertisement =
        !currency && _sources && _sources->CanRefreshCardsWithRewardedAd && _sources->CanRefreshCardsWithRewardedAd();
    if (engine::ui::Button* button = _selfButton.Get()) button->gameObject()->SetActive(currency);
    if (RewardedAdButton* ad = _rewardedAdButton.Get()) {
        // Set before the button appears, so a result cannot arrive without a receiver.
        if (advertisement) ad->SetResultCallback([this](bool rewarded) { OnRewardedResult(rewarded); });
        ad->gameObject()->SetActive(advertisement);
    }
}

void RefreshCardsButton::OnCurrencyRefresh() {
    if (!_sources || !_sources->RefreshCardsWithCurrency) return;
    const std::vector<CardId> cards = _sources->RefreshCardsWithCurrency();
    if (_onCardRefreshSuccessCallback) _onCardRefreshSuccessCallback(cards);
}

void RefreshCardsButton::OnRewardedResult(bool rewarded) {
    if (!rewarded || !_sources || !_sources->RefreshCards) return;
    const std::vector<CardId> cards = _sources->RefreshCards();
    if (_onCardRefreshSuccessCallback) _onCardRefreshSuccessCallback(cards);
    // Comes last, since the refresh and the callback may both have changed what can be offered
    // next.
    UpdateVisibility();
}

RefreshCardsButton* RefreshCardsButton::Build(engine::Object* parent) {
    const engine::ui::UITheme& theme = engine::ui::UITheme::Current();
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "RefreshCardsButton");
    rt->SetSizeDelta({250.0f, 72.0f});
    engine::Object* root = rt->gameObject();
    // Hidden until Show decides which button applies.
    root->SetActive(false);

    engine::ui::Button* currency = engine::ui::Widgets::CreateButton(root, "RefreshWithGems", "", {250.0f, 72.0f});
    currency->gameObject()->GetComponent<engine::ui::Image>()->SetColor({0.55f, 0.32f, 0.9f, 1.0f});
    engine::Object* label = currency->gameObject()->FindChild("Label");
    if (label) label->GetComponent<engine::ui::Text>()->SetText("");
    engine::ui::Text* caption = engine::ui::Widgets::CreateLabel(currency->gameObject(), "Caption", "Refresh", 26.0f, theme.buttonText,
                                                                true, engine::ui::TextAnchor::MiddleLeft);
    // The 110 inset leaves room for the price placed below: its width of 92 plus its offset of 14
    // makes 106.
    caption->rectTransform()->Stretch(22.0f, 0.0f, 110.0f, 0.0f);
    caption->SetShadow(true, {0.0f, 0.0f, 0.0f, 0.3f}, 1.5f);
    ShopItemPriceIndicator* price = ShopItemPriceIndicator::Build(currency->gameObject(), "Price", {92.0f, 40.0f}, 26.0f);
    price->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({1.0f, 0.5f}, {-14.0f, 0.0f}, {92.0f, 40.0f});

    engine::ui::Button* adButton = engine::ui::Widgets::CreateButton(root, "RefreshWithAd", "\xE2\x96\xB6  Refresh", {250.0f, 72.0f});
    adButton->gameObject()->GetComponent<engine::ui::Image>()->SetColor({0.18f, 0.68f, 0.38f, 1.0f});
    auto* rewarded = adButton->gameObject()->AddComponent<RewardedAdButton>();
    rewarded->SetAdReason(AdReason);

    auto* refresh = root->AddComponent<RefreshCardsButton>();
    refresh->_selfButton.Reset(currency);
    refresh->_priceIndicator.Reset(price);
    refresh->_rewardedAdButton.Reset(rewarded);
    return refresh;
}

} // namespace varnok
