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

class CoinIndicatorElement;
class EnergyIndicatorElement;
class GemIndicatorElement;
class MainMenuLevelSelectionManager;
class MainMenuTabManager;

// The one full-screen panel of the menu scene: the currency counters with their purchase
// shortcuts, the tab bar with its four windows and the campaign carousel. Whenever it opens it
// shows the map tab and then offers the new-chapter, resume and weekly-login popups in turn.
class MainMenuPanel : public TvkPanelBase {
public:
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
    void OnCoinUpdated(int newValue);
    void OnGemUpdated(int newValue);
    void OnEnergyUpdated(int newValue);

    engine::Ref<engine::ui::Button> _purchaseCoinIcon;
    engine::Ref<engine::ui::Button> _purchaseGemIcon;
    engine::Ref<engine::ui::Button> _purchaseEnergyIcon;
    engine::Ref<MainMenuTabManager> _tabManager;
    engine::Ref<MainMenuLevelSelectionManager> _levelSelectionManager;
    engine::Ref<GemIndicatorElement> _gemIndicatorElement;
    engine::Ref<CoinIndicatorElement> _coinIndicatorElement;
    engine::Ref<EnergyIndicatorElement> _energyIndicatorElement;

    static engine::Object* Build(engine::Object* parent);

private:
    void SubscribeConstantEvents();

    engine::ConnectionList _constantConnections;
    engine::ScopedConnection _resourceClaimedConnection;
    std::array<engine::Connection, 3> _currencyListeners;
};

} // namespace varnok
