#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// What a full-screen ad shows: who served it, its countdown and whether it may be closed.
struct FullScreenAdView {
    enum class Kind { Interstitial, Rewarded };
    Kind kind = Kind::Interstitial;
    std::string network;
    float durationSeconds = 0.0f;
    float elapsedSeconds = 0.0f;

    float SecondsLeft() const { return elapsedSeconds >= durationSeconds ? 0.0f : durationSeconds - elapsedSeconds; }
    bool CountdownOver() const { return elapsedSeconds >= durationSeconds; }
    // An interstitial can be skipped once its countdown is over; a rewarded video can be
    // closed at any moment, but only one watched to the end pays its reward.
    bool CloseAvailable() const { return kind == Kind::Rewarded || CountdownOver(); }
    bool RewardEarned() const { return kind == Kind::Rewarded && CountdownOver(); }
};

struct BannerView {
    std::string network;
};

// Puts the mediation stand-in's ads on screen and reports the player's close button. The
// drawn one sits over the game; the scripted one answers by itself (headless runs, tests).
class AdOverlayPresenter {
public:
    virtual ~AdOverlayPresenter() = default;

    virtual void FullScreenAdOpened(const FullScreenAdView& ad) {}
    // Once per frame while a full-screen ad is open, after its countdown has moved.
    virtual void FullScreenAdUpdated(const FullScreenAdView& ad) {}
    // Asked once per frame while a full-screen ad is open, after its countdown has moved:
    // whether the player pressed close. Only asked while closing is available.
    virtual bool ClosePressed(const FullScreenAdView& ad) = 0;
    virtual void FullScreenAdClosed() {}
    // The banner strip at the bottom; null hides it.
    virtual void BannerChanged(const BannerView* banner) {}

    static AdOverlayPresenter& Current();
    static void SetCurrent(std::shared_ptr<AdOverlayPresenter> presenter);
};

// Answers without a player: closes an ad when it may (an interstitial after its countdown, a
// rewarded video at its end), or a rewarded video early after `closeRewardedAfterSeconds`.
class ScriptedAdPresenter : public AdOverlayPresenter {
public:
    std::optional<float> closeRewardedAfterSeconds;
    // While false the ad stays open until the test closes it.
    bool answer = true;

    bool ClosePressed(const FullScreenAdView& ad) override;
    void FullScreenAdOpened(const FullScreenAdView& ad) override;
    void FullScreenAdClosed() override { open = false; }
    void BannerChanged(const BannerView* banner) override { bannerShown = banner != nullptr; }

    bool open = false;
    bool bannerShown = false;
    int opened = 0;
};

} // namespace platform
