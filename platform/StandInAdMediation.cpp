/*
 * Plays an ad mediation service from a script of delays, fill rate and revenues. A load waits,
 * draws from a seeded random engine and stores a fill or reports failure; a show consumes the
 * full-screen fill, opens a view and reports the impression. Frame then advances that view in the
 * input phase until it is closed, while banners run on their own repeating timer. Results reach
 * the game through three callback sets and the screen through AdOverlayPresenter. Loads fail until
 * Initialize has been called and its delay has ended in success.
 */
#include "platform/StandInAdMediation.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/DataNode.h"
#include "platform/MainThread.h"
#include "platform/ServiceSlot.h"
#include "platform/StandInTiming.h"

#include <limits>

namespace platform {

namespace {
constexpr const char* kDataName = "services/AdNetworkStandIn";
constexpr double kMaxSeconds = 3600.0;

// An unset callback is skipped, so callers need no test of their own.
template <class F, class... A>
void Call(const F& callback, A&&... args) {
    // A copy: a callback may replace the set it belongs to while it runs.
    F copy = callback;
    if (copy) copy(std::forward<A>(args)...);
}
} // namespace

StandInAdMediation::Script StandInAdMediation::Script::FromJson(const nlohmann::ordered_json& json, const std::string& source) {
    const engine::DataNode f = engine::DataNode(json, source).ExpectObject();
    Script s;
    // The default-built Script supplies the fallback for each optional member, so the built-in
    // values stay in one place, the header.
    s.initializeDelaySeconds = f.FloatOr("initializeDelaySeconds", s.initializeDelaySeconds, 0.0f, kMaxSeconds);
    s.initializeSucceeds = f.BoolOr("initializeSucceeds", s.initializeSucceeds);
    s.initializeFailureMessage = f.StringOr("initializeFailureMessage", s.initializeFailureMessage);
    s.loadDelaySeconds = f.FloatOr("loadDelaySeconds", s.loadDelaySeconds, 0.0f, kMaxSeconds);
    s.fillRate = f.NumberOr("fillRate", s.fillRate, 0.0, 1.0);
    // Read as an int, which is why the upper limit is the largest int and not the full uint32_t
    // range.
    s.seed = static_cast<uint32_t>(f.IntOr("seed", static_cast<int>(s.seed), 0, std::numeric_limits<int>::max()));
    s.networks = f.StringsOr("networks", s.networks);
    if (s.networks.empty()) f.FailAt("networks", "must list at least one network name");
    s.currency = f.StringOr("currency", s.currency);
    const engine::DataNode revenue = f.ObjectOf("revenue");
    s.bannerRevenue = revenue.NumberOr("banner", s.bannerRevenue, 0.0, 1000.0);
    s.interstitialRevenue = revenue.NumberOr("interstitial", s.interstitialRevenue, 0.0, 1000.0);
    s.rewardedRevenue = revenue.NumberOr("rewarded", s.rewardedRevenue, 0.0, 1000.0);
    s.interstitialCountdownSeconds = f.FloatOr("interstitialCountdownSeconds", s.interstitialCountdownSeconds, 0.0f, kMaxSeconds);
    s.rewardedDurationSeconds = f.FloatOr("rewardedDurationSeconds", s.rewardedDurationSeconds, 0.0f, kMaxSeconds);
    s.bannerRefreshSeconds = f.FloatOr("bannerRefreshSeconds", s.bannerRefreshSeconds, 1.0f, kMaxSeconds);
    return s;
}

StandInAdMediation::Script StandInAdMediation::Script::LoadOrDefault() {
    try {
        Script s = FromJson(engine::Resources::LoadOrderedJson(kDataName), engine::Resources::PathOf(kDataName).string());
        // Adjusted here and not in FromJson, so a Script parsed directly keeps the delay written
        // in its source.
        s.initializeDelaySeconds = StandInTiming::StartDelay(s.initializeDelaySeconds);
        return s;
    } catch (const engine::ResourceError& e) {
        engine::Debug::LogError(std::string(e.what()) + " The ad network stand-in keeps its built-in values.");
        return Script();
    }
}

StandInAdMediation::StandInAdMediation() : StandInAdMediation(Script::LoadOrDefault()) {}

// The engine is seeded from the member because s has been moved from by then. This needs script to
// stay declared before _rng; changing script.seed later does not reseed.
StandInAdMediation::StandInAdMediation(Script s) : script(std::move(s)), _rng(script.seed) {
    _frame = engine::Application::Get().InputPhase.Subscribe([this] { Frame(); });
}

StandInAdMediation::~StandInAdMediation() = default;

bool StandInAdMediation::Roll() {
    // The engine yields 0 to 4294967295, so the draw is at least 0 and below 1. A rate of 1.0
    // therefore fills every load and 0.0 none; at 0.25, raw values below 1073741824 fill.
    const double draw = static_cast<double>(_rng()) / 4294967296.0;
    return draw < script.fillRate;
}

std::string StandInAdMediation::PickNetwork() {
    // The script is public and can be changed after parsing, so an empty list is still possible
    // here and would make the modulo below divide by zero.
    if (script.networks.empty()) return "StandInNetwork";
    // Shares the engine with Roll: a filled load takes two draws and an unfilled one takes one, so
    // the order of loads affects later results for the same seed.
    return script.networks[_rng() % script.networks.size()];
}

void StandInAdMediation::Later(double seconds, std::function<void()> task) {
    // Tasks capture this, so a weak pointer to _alive goes with them; it expires when this object
    // is destroyed.
    MainThread::RunAfter(seconds, std::weak_ptr<void>(_alive), std::move(task));
}

void StandInAdMediation::Initialize(const MediationConfiguration& configuration,
                                    std::function<void(bool, const std::string&)> completion) {
    // Stored before the guard, so a repeated call still replaces the configuration, though its
    // completion is not scheduled.
    _configuration = configuration;
    if (_startRequested) return; // the service starts once
    _startRequested = true;
    Later(script.initializeDelaySeconds, [this, completion = std::move(completion)] {
        // Set before the completion runs, so code called from it already sees the final state.
        _started = script.initializeSucceeds;
        const std::string message = _started ? "Initialization completed." : script.initializeFailureMessage;
        if (completion) completion(_started, message);
    });
}

// --- Banner ---------------------------------------------------------------------------

void StandInAdMediation::LoadBanner(BannerPosition position) {
    ++_bannerLoads;
    _bannerPosition = position;
    // The flag stays set because ServeBanner reschedules itself for good. A second chain would
    // double the refresh rate; a repeated call just updates the count and position.
    if (_bannerLoading) return;
    _bannerLoading = true;
    Later(script.loadDelaySeconds, [this] { ServeBanner(); });
}

// One turn of the banner loop. A fill replaces the current banner; a failure is reported only
// while there is no banner at all, so a failed refresh quietly leaves the old one up.
void StandInAdMediation::ServeBanner() {
    if (_started && Roll()) {
        _bannerAd = Fill{PickNetwork()};
        _bannerImpressionPaid = false;
        // The ready callback gets revenue per thousand impressions: 0.0005 for one becomes 0.5.
        Call(_banner.ready, _bannerAd->network, Ecpm(script.bannerRevenue));
        UpdateBannerOnScreen();
    } else if (!_bannerAd) {
        Call(_banner.fail, std::string(_started ? "No fill" : "The mediation service is not started."));
    }
    // The service keeps its banner fresh by itself, and tries again after a failure.
    Later(script.bannerRefreshSeconds, [this] { ServeBanner(); });
}

void StandInAdMediation::ShowBanner() {
    // Only the wish is recorded when no fill has arrived yet; ServeBanner brings the banner up
    // once one does.
    _bannerWanted = true;
    UpdateBannerOnScreen();
}

void StandInAdMediation::HideBanner() {
    _bannerWanted = false;
    UpdateBannerOnScreen();
}

void StandInAdMediation::UpdateBannerOnScreen() {
    if (!BannerOnScreen()) {
        AdOverlayPresenter::Current().BannerChanged(nullptr);
        return;
    }
    BannerView view{_bannerAd->network};
    AdOverlayPresenter::Current().BannerChanged(&view);
    // Paid once per fill, and not before it is on screen: hiding and showing the same banner earns
    // nothing more. The flag is set before the callback, which may call ShowBanner again.
    if (!_bannerImpressionPaid) {
        _bannerImpressionPaid = true;
        Call(_banner.impression, ImpressionData{script.bannerRevenue, _bannerAd->network, script.currency});
    }
}

// --- Full-screen ads ------------------------------------------------------------------

void StandInAdMediation::LoadInterstitial() {
    ++_interstitialLoads;
    _interstitialLoadTimes.push_back(engine::Time::UnscaledTimeAsDouble());
    Later(script.loadDelaySeconds, [this] {
        // The start state is tested when the delay ends, not at the request. With the built-in 0.5
        // s start and 1.0 s load, a load requested right after Initialize can still fill.
        if (!_started) return Call(_interstitial.fail, std::string("The mediation service is not started."));
        if (!Roll()) return Call(_interstitial.fail, std::string("No fill"));
        _interstitialReady = Fill{PickNetwork()};
        Call(_interstitial.ready, _interstitialReady->network, Ecpm(script.interstitialRevenue));
    });
}

void StandInAdMediation::LoadRewardedVideo() {
    ++_rewardedLoads;
    Later(script.loadDelaySeconds, [this] {
        if (!_started) return Call(_rewarded.fail, std::string("The mediation service is not started."));
        if (!Roll()) return Call(_rewarded.fail, std::string("No fill"));
        _rewardedReady = Fill{PickNetwork()};
        Call(_rewarded.ready, _rewardedReady->network, Ecpm(script.rewardedRevenue));
    });
}

// Shared path for both full-screen kinds. A refusal because another ad is showing leaves the ready
// fill alone, while a scripted failure uses it up, so the game must load again.
template <class Callbacks>
void StandInAdMediation::ShowFullScreen(FullScreenAdView::Kind kind, std::optional<Fill>& ready, const Callbacks& callbacks,
                                        double revenue) {
    if (_showing) return Call(callbacks.failToShow, std::string("Another ad is already on screen."));
    if (!ready) return Call(callbacks.failToShow, std::string("No ad is ready to show."));
    if (script.failNextShow) {
        script.failNextShow = false;
        ready.reset();
        return Call(callbacks.failToShow, std::string("The ad could not be shown."));
    }
    // Copied first because the reset destroys the fill. The slot is emptied before the callbacks
    // run, so they see no ready ad and may request the next one.
    const std::string network = ready->network;
    ready.reset();
    OpenFullScreen(kind, network);
    Call(callbacks.show);
    Call(callbacks.impression, ImpressionData{revenue, network, script.currency});
}

void StandInAdMediation::ShowInterstitial() {
    ShowFullScreen(FullScreenAdView::Kind::Interstitial, _interstitialReady, _interstitial, script.interstitialRevenue);
}

void StandInAdMediation::ShowRewardedVideo() {
    ShowFullScreen(FullScreenAdView::Kind::Rewarded, _rewardedReady, _rewarded, script.rewardedRevenue);
}

void StandInAdMediation::OpenFullScreen(FullScreenAdView::Kind kind, const std::string& network) {
    FullScreenAdView view;
    view.kind = kind;
    view.network = network;
    view.durationSeconds =
        kind == FullScreenAdView::Kind::Rewarded ? script.rewardedDurationSeconds : script.interstitialCountdownSeconds;
    // The view keeps the duration chosen at opening; later script changes affect the next ad.
    _showing = view;
    _rewardPaid = false;
    AdOverlayPresenter::Current().FullScreenAdOpened(*_showing);
}

void StandInAdMediation::Frame() {
    if (!_showing) return;
    _showing->elapsedSeconds += engine::Time::UnscaledDeltaTime();
    // The reward test comes before the close test, so a view that earns its reward and is closed
    // in the same frame reports complete before dismiss.
    if (_showing->RewardEarned() && !_rewardPaid) {
        _rewardPaid = true;
        Call(_rewarded.complete);
        // The callback runs outside code, so the view is tested again before it is used.
        if (!_showing) return;
    }
    AdOverlayPresenter::Current().FullScreenAdUpdated(*_showing);
    // The presenter is asked about the close button only once the view allows closing.
    if (_showing->CloseAvailable() && AdOverlayPresenter::Current().ClosePressed(*_showing)) CloseFullScreen();
}

void StandInAdMediation::CloseFullScreen() {
    // The kind is saved because the reset destroys the view. Both the reset and the presenter's
    // notice come before dismiss, so a callback that shows another ad is not refused and its new
    // view is not closed by the old one's notice.
    const FullScreenAdView::Kind kind = _showing->kind;
    _showing.reset();
    AdOverlayPresenter::Current().FullScreenAdClosed();
    if (kind == FullScreenAdView::Kind::Rewarded) {
        Call(_rewarded.dismiss);
    } else {
        Call(_interstitial.dismiss);
    }
}

// --- The service in use ---------------------------------------------------------------

namespace {
using MediationSlot = ServiceSlot<AdMediationService, StandInAdMediation>;
}

std::shared_ptr<AdMediationService> AdMediationService::Shared() { return MediationSlot::Shared(); }
AdMediationService& AdMediationService::Current() { return MediationSlot::Get(); }
void AdMediationService::SetCurrent(std::shared_ptr<AdMediationService> service) { MediationSlot::Set(std::move(service)); }

} // namespace platform
