#pragma once

#include "engine/Event.h"
#include "platform/AdMediationService.h"
#include "platform/AdOverlayPresenter.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {

// The mediation service as the game sees it on a phone, without a network: it starts after a
// delay, fills loads after a delay at a given rate, shows full-screen ads through the overlay
// presenter with a countdown and a close button, keeps a banner strip at the bottom, and
// reports what every impression earned. Times are unscaled frame time, so ads keep counting
// while the game is paused under them.
class StandInAdMediation : public AdMediationService {
public:
    struct Script {
        float initializeDelaySeconds = 0.5f;
        bool initializeSucceeds = true;
        std::string initializeFailureMessage = "The mediation service could not be reached.";
        float loadDelaySeconds = 1.0f;
        // Share of loads that are filled, 0 to 1.
        double fillRate = 1.0;
        uint32_t seed = 1;
        std::vector<std::string> networks{"StandInNetwork"};
        std::string currency = "USD";
        double bannerRevenue = 0.0005;
        double interstitialRevenue = 0.012;
        double rewardedRevenue = 0.02;
        float interstitialCountdownSeconds = 5.0f;
        float rewardedDurationSeconds = 15.0f;
        // A shown banner is replaced by a new one this often; a failed banner is tried again.
        float bannerRefreshSeconds = 30.0f;
        // The next full-screen show fails (once).
        bool failNextShow = false;

        // Throws engine::ResourceError naming the source and the member.
        static Script FromJson(const nlohmann::ordered_json& json, const std::string& source);
        // From the data file "services/AdNetworkStandIn"; a missing or broken file is logged
        // and the built-in values serve.
        static Script LoadOrDefault();
    };

    explicit StandInAdMediation(Script script);
    StandInAdMediation();
    ~StandInAdMediation() override;

    void Initialize(const MediationConfiguration& configuration,
                    std::function<void(bool, const std::string&)> completion) override;
    void SetBannerCallbacks(BannerCallbacks callbacks) override { _banner = std::move(callbacks); }
    void SetInterstitialCallbacks(InterstitialCallbacks callbacks) override { _interstitial = std::move(callbacks); }
    void SetRewardedCallbacks(RewardedCallbacks callbacks) override { _rewarded = std::move(callbacks); }
    void LoadBanner(BannerPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitialReady.has_value(); }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoReady() const override { return _rewardedReady.has_value(); }
    void ShowRewardedVideo() override;

    Script script;

    // What a test or the drawn overlay can look at.
    bool Started() const { return _started; }
    const MediationConfiguration& Configuration() const { return _configuration; }
    int BannerLoadRequests() const { return _bannerLoads; }
    int InterstitialLoadRequests() const { return _interstitialLoads; }
    int RewardedLoadRequests() const { return _rewardedLoads; }
    const std::optional<FullScreenAdView>& ShowingAd() const { return _showing; }
    bool BannerOnScreen() const { return _bannerWanted && _bannerAd.has_value(); }
    std::optional<BannerPosition> BannerPlacement() const { return _bannerPosition; }
    // Unscaled times at which each load request arrived (tests of the retry rhythm).
    const std::vector<double>& InterstitialLoadTimes() const { return _interstitialLoadTimes; }

private:
    struct Fill {
        std::string network;
    };
    bool Roll();
    std::string PickNetwork();
    double Ecpm(double revenue) const { return revenue * 1000.0; }
    void Later(double seconds, std::function<void()> task);
    void Frame();
    void OpenFullScreen(FullScreenAdView::Kind kind, const std::string& network);
    void CloseFullScreen();
    void ServeBanner();
    void UpdateBannerOnScreen();
    template <class Callbacks>
    void ShowFullScreen(FullScreenAdView::Kind kind, std::optional<Fill>& ready, const Callbacks& callbacks, double revenue);

    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::ScopedConnection _frame;
    std::mt19937 _rng;
    MediationConfiguration _configuration;
    bool _started = false;
    bool _startRequested = false;
    BannerCallbacks _banner;
    InterstitialCallbacks _interstitial;
    RewardedCallbacks _rewarded;
    int _bannerLoads = 0, _interstitialLoads = 0, _rewardedLoads = 0;
    std::vector<double> _interstitialLoadTimes;
    std::optional<BannerPosition> _bannerPosition;
    std::optional<Fill> _bannerAd;
    bool _bannerWanted = false;
    bool _bannerImpressionPaid = false;
    bool _bannerLoading = false;
    std::optional<Fill> _interstitialReady;
    std::optional<Fill> _rewardedReady;
    std::optional<FullScreenAdView> _showing;
    bool _rewardPaid = false;
};

} // namespace platform
