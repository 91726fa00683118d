#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "progression/ui/mainmenu/MainMenuTabBase.h"

#include <optional>

namespace engine::ui {
class Button;
}

namespace varnok {

class NotificationIndicatorBehaviour;

// The main menu's home tab: the campaign carousel, and the buttons of the daily challenge, the
// idle reward, the weekly login, the wave-reach rewards and the rate-us request, with badges
// refreshed every half second while the tab is shown.
class MapTab : public MainMenuTabBase {
public:
    static constexpr float StatusCheckInterval = 0.5f;

    void Initialize() override;
    void OnDailyChallengeButtonClicked();
    void OnIdleRewardsButtonClicked();
    void OnLoginRewardsButtonClicked();
    void OnWaveRewardsButtonClicked();
    void OnRateUsButtonClicked();
    void DoStatusCheck();

    engine::Ref<engine::ui::Button> _dailyChallengeButton;
    engine::Ref<engine::ui::Button> _idleDefenseRewardsButton;
    engine::Ref<engine::ui::Button> _loginRewardsButton;
    engine::Ref<engine::ui::Button> _rateUsButton;
    engine::Ref<engine::ui::Button> _waveRewardsButton;
    engine::Ref<NotificationIndicatorBehaviour> _dailyChallengeIndicator;
    engine::Ref<NotificationIndicatorBehaviour> _idleDefenseRewardsIndicator;
    engine::Ref<NotificationIndicatorBehaviour> _loginRewardsIndicator;
    engine::Ref<NotificationIndicatorBehaviour> _waveRewardsIndicator;

    std::string TypeName() const override { return "MapTab"; }
    // The tab with its buttons; the carousel is the main panel's and goes in its middle.
    static MapTab* Build(engine::Object* parent);

protected:
    void DoOnTabOpened() override {}
    void DoOnTabClosed() override {}
    void OnEnable() override { DoStatusCheck(); }

private:
    void SubscribeToButtons();
    engine::Routine StatusCheckLoop();
    static void SetBadge(engine::Ref<NotificationIndicatorBehaviour>& badge, bool shown);

    std::optional<engine::RoutineId> _statusCheckLoop;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
