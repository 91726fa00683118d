#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
}

namespace varnok {

// A button that offers something for a watched rewarded advertisement. It acts when pressed
// (not on release): it starts the advertisement for its reason and reports the one outcome of
// that press to its owner. While an advertisement is pending it is not interactable, so a
// second press, or a second finger in the same frame, starts nothing.
class RewardedAdButton : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr const char* AdNotReadyMessage = "Ad not ready!";
    static constexpr float AdNotReadyFontSize = 35.0f;

    engine::Ref<engine::ui::Button> SelfButton;

    virtual const std::string& AdReason() const { return _adReason; }
    virtual void SetAdReason(const std::string& reason) { _adReason = reason; }
    // Receives true after a reward and false when the advertisement ended without one; it is
    // called once, for the next press only.
    void SetResultCallback(std::function<void(bool)> resultCallback) { _resultCallback = std::move(resultCallback); }
    bool HasResultCallback() const { return static_cast<bool>(_resultCallback); }
    bool AdPending() const { return _adPending; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    // As a press would (tests, and owners that start the advertisement themselves).
    void Press();

    std::string TypeName() const override { return "RewardedAdButton"; }

protected:
    void OnEnable() override;
    virtual void OnEnabled() {}
    virtual void OnRewardEarned() {}
    bool ButtonInteractable() const;
    void SetButtonInteractable(bool interactable);

private:
    void OnReward();
    void OnNotReady();
    void OnFinished();
    // Ends the pending press with its outcome; false when none was pending.
    bool Report(bool rewarded);
    void Unsubscribe();

    std::string _adReason;
    std::function<void(bool)> _resultCallback;
    bool _adPending = false;
    engine::ScopedConnection _rewardConnection;
    engine::ScopedConnection _notReadyConnection;
    engine::ScopedConnection _finishedConnection;
};

} // namespace varnok
