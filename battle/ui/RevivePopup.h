#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class RevivePopupParams;
class RewardedAdButton;

// Offers to revive the destroyed base for a watched advertisement, with a ten-second countdown
// that only shows the time (the offer stands until the player answers). The level hears the
// answer once per opening.
class RevivePopup : public TvkPopupBase {
public:
    static constexpr float CountdownSeconds = 10.0f;

    engine::Ref<RewardedAdButton> _reviveButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<engine::ui::Image> _countdownFillImage;
    engine::Ref<engine::ui::Text> _countdownText;

    std::string ContextKey() const override { return "RevivePopup"; }
    std::shared_ptr<RevivePopupParams> Params() const;
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;
    void Update() override;

    bool CountdownRunning() const { return _countdownRunning; }
    float CountdownLeft() const { return _timer; }

    std::string TypeName() const override { return "RevivePopup"; }
    static engine::Object* Build(engine::Object* parent);

private:
    void OnAdResult(bool rewarded);
    void OnCancel();
    void Report(bool revived);

    float _timer = CountdownSeconds;
    bool _countdownRunning = false;
    bool _answered = false;
    engine::ScopedConnection _cancelClicked;
};

} // namespace varnok
