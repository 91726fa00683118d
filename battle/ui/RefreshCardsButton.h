#pragma once

#include "battle/ui/CardRowSources.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

class RewardedAdButton;
class ShopItemPriceIndicator;

// Replaces the offered cards, for the refresh cost when the player has it, otherwise
// for a watched advertisement when one is ready (never in the tutorial), otherwise not at all.
class RefreshCardsButton : public engine::Component {
public:
    static constexpr const char* AdReason = "CardRefresh";

    engine::Ref<engine::ui::Button> _selfButton;
    engine::Ref<ShopItemPriceIndicator> _priceIndicator;
    engine::Ref<RewardedAdButton> _rewardedAdButton;

    void Initialize(std::function<void(const std::vector<CardId>&)> onCardRefreshSuccessCallback);
    void SetSources(const CardRowSources* sources) { _sources = sources; }
    // Shows the control with whichever way of refreshing applies now.
    void Show();
    void Hide();
    bool CurrencyOffered() const;
    bool AdvertisementOffered() const;

    // The layout: a gem-priced refresh button and an advertisement button in one place.
    static RefreshCardsButton* Build(engine::Object* parent);

    std::string TypeName() const override { return "RefreshCardsButton"; }

private:
    void UpdateVisibility();
    void OnCurrencyRefresh();
    void OnRewardedResult(bool rewarded);

    std::function<void(const std::vector<CardId>&)> _onCardRefreshSuccessCallback;
    const CardRowSources* _sources = nullptr;
    engine::ScopedConnection _clicked;
};

} // namespace varnok
