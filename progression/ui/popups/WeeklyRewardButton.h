#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class ItemIndicator;
class WeeklyLoginQuestReward;

// One day of the weekly login: its reward, whether it is claimed, and a shine while it can be.
class WeeklyRewardButton : public engine::Component {
public:
    engine::Ref<engine::Object> _shineImage;
    engine::Ref<engine::Object> _claimedIndicator;
    engine::Ref<engine::Object> _selectableIndicator;
    engine::Ref<engine::ui::Button> _rewardButton;
    engine::Ref<engine::ui::Text> _rewardDayName;
    engine::Ref<ItemIndicator> _itemIndicator;
    int _dayNumber = 1;

    int DayNumber() const { return _dayNumber; }
    const WeeklyLoginQuestReward* Reward() const { return _reward; }
    // Takes the day's reward from the quest configuration (which throws for a day without one).
    void Initialize();
    void OnRewardButtonClicked();
    void UpdateClaimStatusView();
    bool Shining() const;

    std::string TypeName() const override { return "WeeklyRewardButton"; }
    static WeeklyRewardButton* Build(engine::Object* parent, int dayNumber);

protected:
    void OnDestroy() override { KillShine(); }

private:
    void SetupBaseView();
    void KillShine();

    const WeeklyLoginQuestReward* _reward = nullptr;
    std::shared_ptr<engine::Tweener> _shineImageRotateTween;
    engine::ScopedConnection _clickConnection;
};

} // namespace varnok
