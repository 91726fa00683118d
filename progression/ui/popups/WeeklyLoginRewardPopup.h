#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <chrono>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace varnok {

class WeeklyRewardButton;

// The seven days of the weekly login, the days to claim and the time to the next day.
class WeeklyLoginRewardPopup : public TvkPopupBase {
public:
    static constexpr const char* CanClaimMessage = "Tap on day to claim reward!";
    static constexpr const char* ComeBackMessage = "Login everyday to claim rewards!";

    engine::Ref<engine::ui::Text> _messageText;
    engine::Ref<engine::ui::Text> _remainingTimeText;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<WeeklyRewardButton>> _timelyRewardButtons;

    std::string ContextKey() const override { return "WeeklyLoginRewardPopup"; }
    std::string TypeName() const override { return "WeeklyLoginRewardPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void Update() override { UpdateRemainingTime(); }
    void UpdateViewBasedOnStatus();
    void UpdateRemainingTime();
    WeeklyRewardButton* Day(int dayNumber) const;

    // "{0:hh\:mm\:ss}": hours, minutes and seconds of the span, two digits each.
    static std::string FormatRemainingTime(std::chrono::seconds remaining);
    static engine::Object* Build(engine::Object* parent);

private:
    engine::ScopedConnection _closeConnection;
};

} // namespace varnok
