#pragma once

#include "core/ui/TvkPanelBase.h"
#include "data/ids/ResourceType.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <array>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace varnok {

class MainMenuLevelSelectionManager;
class MainMenuTabManager;

// The one full-screen panel of the menu scene: the currency counters with their purchase
// shortcuts, the tab bar with its four windows and the campaign carousel. Whenever it opens it
// shows the map tab and then offers the new-chapter, resume and weekly-login popups in turn.
class MainMenuPanel : public TvkPanelBase {
public:
    // A currency counter of the top bar.
    // TODO(counters): a stand-in that shows the amount at once, until the shared currency
    // counters with their count-up take its place.
    struct CurrencyCounter {
        ResourceType type;
        engine::Ref<engine::ui::Text> amountText;
        engine::Ref<engine::ui::RectTransform> icon;
        void UpdateOwnCurrency() const;
        void SpawnParticle(int spawnAmount) const;
    };

    std::string ContextKey() const override { return "MainMenuPanel"; }
    std::string TypeName() const override { return "MainMenuPanel"; }

    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;

    void OnPurchaseCoinButtonClicked();
    void OnPurchaseGemButtonClicked();
    void OnPurchaseEnergyButtonClicked();
    void OnGameTriedToBePlayedWithoutTowerInDeck();
    void TryOpenUnfinishedLevelPopup();
    void TryOpenWeeklyLoginQuestRewardPopup();
    void OnResourceCollectedAt(const ResourceType& resourceType, int value);

    MainMenuTabManager* TabManager() const { return _tabManager.Get(); }
    MainMenuLevelSelectionManager* LevelSelectionManager() const { return _levelSelectionManager.Get(); }
    const CurrencyCounter& CoinCounter() const { return _coinIndicatorElement; }
    const CurrencyCounter& GemCounter() const { return _gemIndicatorElement; }
    const CurrencyCounter& EnergyCounter() const { return _energyIndicatorElement; }

    engine::Ref<engine::ui::Button> _purchaseCoinIcon;
    engine::Ref<engine::ui::Button> _purchaseGemIcon;
    engine::Ref<engine::ui::Button> _purchaseEnergyIcon;
    engine::Ref<MainMenuTabManager> _tabManager;
    engine::Ref<MainMenuLevelSelectionManager> _levelSelectionManager;
    CurrencyCounter _gemIndicatorElement;
    CurrencyCounter _coinIndicatorElement;
    CurrencyCounter _energyIndicatorElement;

    static engine::Object* Build(engine::Object* parent);

private:
    void SubscribeConstantEvents();

    engine::ConnectionList _constantConnections;
    engine::ScopedConnection _resourceClaimedConnection;
    std::array<engine::Connection, 3> _currencyListeners;
};

} // namespace varnok
