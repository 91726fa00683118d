/*
 * Runs one press of an advertisement button around the `_adPending` flag. Press raises the flag,
 * disables the button and subscribes to three service events; the first handler to run lowers the
 * flag, drops all three subscriptions and enables the button again. A reward or a plain finish
 * reaches the owner's callback through Report, while a not-ready answer only shows a message.
 */
#include "progression/ui/RewardedAdButton.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "services/ads/TvkAdController.h"

namespace varnok {

void RewardedAdButton::OnEnable() {
    if (!SelfButton) SelfButton.Reset(gameObject()->GetComponent<engine::ui::Button>());
    OnEnabled();
}

bool RewardedAdButton::ButtonInteractable() const {
    engine::ui::Button* button = SelfButton.Get();
    // With no button to ask, the pending flag alone blocks a second press.
    return button ? button->IsInteractable() : !_adPending;
}

void RewardedAdButton::SetButtonInteractable(bool interactable) {
    if (engine::ui::Button* button = SelfButton.Get()) button->SetInteractable(interactable);
}

void RewardedAdButton::OnPointerDown(engine::ui::PointerEventData&) { Press(); }

void RewardedAdButton::Press() {
    if (_adPending || !ButtonInteractable()) return;
    _adPending = true;
    SetButtonInteractable(false);
    TvkAdController* ads = TvkAdController::Instance();
    if (!ads) {
        // No advertisement service in this scene: as the service would answer.
        OnNotReady();
        return;
    }
    TvkAdRewardedController& rewarded = ads->RewardedAdController();
    // Subscribed before the start, so an answer given inside StartRewardedAd is still heard.
    _rewardConnection = rewarded.RewardEarned.Subscribe([this] { OnReward(); });
    _notReadyConnection = rewarded.RewardedAdNotReadyToShow.Subscribe([this] { OnNotReady(); });
    _finishedConnection = rewarded.AdFinished.Subscribe([this] { OnFinished(); });
    ads->StartRewardedAd(AdReason());
}

void RewardedAdButton::Unsubscribe() {
    _rewardConnection = {};
    _notReadyConnection = {};
    _finishedConnection = {};
}

// The result callback is neither called nor cleared here, so it stays set for the next press.
void RewardedAdButton::OnNotReady() {
    if (!_adPending) return;
    _adPending = false;
    Unsubscribe();
    SetButtonInteractable(true);
    if (FloatingUiObjectsController* floating = FloatingUiObjectsController::Instance()) {
        floating->FloatingTextSpawnController().SpawnMidScreenMessageText(AdNotReadyMessage, AdNotReadyFontSize);
    }
}

void RewardedAdButton::OnFinished() { Report(false); }

void RewardedAdButton::OnReward() {
    if (Report(true)) OnRewardEarned();
}

bool RewardedAdButton::Report(bool rewarded) {
    // The first outcome of a press ends it; the finished event that follows a reward finds
    // nothing pending.
    if (!_adPending) return false;
    _adPending = false;
    Unsubscribe();
    SetButtonInteractable(true);
    // Taken out and cleared before the call, so a new callback set from inside it is not wiped
    // afterwards.
    auto callback = std::move(_resultCallback);
    _resultCallback = nullptr;
    if (callback) callback(rewarded);
    return true;
}

} // namespace varnok
