/*
 * Keeps the presenter in use in a service slot and decides when the scripted presenter closes an
 * ad.
 */
#include "platform/AdOverlayPresenter.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
using PresenterSlot = ServiceSlot<AdOverlayPresenter, ScriptedAdPresenter>;
}

AdOverlayPresenter& AdOverlayPresenter::Current() { return PresenterSlot::Get(); }
void AdOverlayPresenter::SetCurrent(std::shared_ptr<AdOverlayPresenter> presenter) { PresenterSlot::Set(std::move(presenter)); }

void ScriptedAdPresenter::FullScreenAdOpened(const FullScreenAdView&) {
    open = true;
    ++opened;
}

bool ScriptedAdPresenter::ClosePressed(const FullScreenAdView& ad) {
    if (!answer) return false;
    // With an early close at 5 seconds, a 30-second video closes at 5 without its reward;
    // interstitials ignore the setting.
    if (ad.kind == FullScreenAdView::Kind::Rewarded && closeRewardedAfterSeconds) {
        return ad.elapsedSeconds >= *closeRewardedAfterSeconds;
    }
    return ad.CountdownOver();
}

} // namespace platform
