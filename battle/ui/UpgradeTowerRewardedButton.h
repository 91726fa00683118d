#pragma once

#include "engine/Ref.h"
#include "progression/ui/RewardedAdButton.h"

#include <memory>

namespace engine {
class Object;
class Tweener;
} // namespace engine

namespace varnok {

class CardSelectionElement;
class TowerBehaviour;

// The pulsing offer over a tower at the start of some card stages: watch an advertisement and
// the tower is upgraded.
class UpgradeTowerRewardedButton : public RewardedAdButton {
public:
    static constexpr const char* Reason = "InGameTowerUpgrade";
    static constexpr float PulseScale = 0.85f;
    static constexpr float PulseDuration = 1.0f;
    static constexpr float AboveTower = 0.9f;

    engine::Ref<engine::Object> _visualContainer;
    // The card row of the panel: while it shows, an offer whose tower lies behind it stands just
    // over the row, in the tower's column, so the player sees it while choosing a card.
    engine::Ref<CardSelectionElement> _cardRow;
    static constexpr float OverCardRowGap = 8.0f;

    const std::string& AdReason() const override { return _reason; }
    void OnPanelOpening();
    void OnPanelClosing();
    void LateUpdate() override;
    TowerBehaviour* SelectedTower() const { return _selectedTower.Get(); }
    bool Offered() const;

    std::string TypeName() const override { return "UpgradeTowerRewardedButton"; }
    static UpgradeTowerRewardedButton* Build(engine::Object* parent);

protected:
    void OnRewardEarned() override;

private:
    void ShowOver(TowerBehaviour* tower);

    const std::string _reason = Reason;
    engine::Ref<TowerBehaviour> _selectedTower;
    std::shared_ptr<engine::Tweener> _scaleTween;
    engine::ScopedConnection _showRequested;
    engine::ScopedConnection _hideRequested;
};

} // namespace varnok
