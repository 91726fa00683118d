#include "platform/AdOverlayPresenter.h"

namespace platform {

namespace {
std::shared_ptr<AdOverlayPresenter>& Holder() {
    static std::shared_ptr<AdOverlayPresenter> holder;
    return holder;
}
} // namespace

AdOverlayPresenter& AdOverlayPresenter::Current() {
    if (!Holder()) Holder() = std::make_shared<ScriptedAdPresenter>();
    return *Holder();
}

void AdOverlayPresenter::SetCurrent(std::shared_ptr<AdOverlayPresenter> presenter) { Holder() = std::move(presenter); }

void ScriptedAdPresenter::FullScreenAdOpened(const FullScreenAdView&) {
    open = true;
    ++opened;
}

bool ScriptedAdPresenter::ClosePressed(const FullScreenAdView& ad) {
    if (!answer) return false;
    if (ad.kind == FullScreenAdView::Kind::Rewarded && closeRewardedAfterSeconds) {
        return ad.elapsedSeconds >= *closeRewardedAfterSeconds;
    }
    return ad.CountdownOver();
}

} // namespace platform
