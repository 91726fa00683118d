/*
 * Connects the game to the mediation service. Initialize() copies the ids, starts the service and,
 * once it answers, registers the callbacks of the three types before completion is announced. From
 * then on the callbacks hop to the main thread, where they update a status, raise the adapter's
 * events and often ask for the next load. The statuses also serve as guards: a load in the state
 * Requested is not sent twice, so the code that handles a failed load must leave that state before
 * it loads again.
 */
#include "services/ads/TvkMediationAdAdapter.h"

#include "core/logger/TvkLogger.h"
#include "engine/Debug.h"
#include "platform/MainThread.h"

#include <fmt/format.h>

namespace varnok {

TvkMediationAdAdapter::TvkMediationAdAdapter(std::shared_ptr<platform::AdMediationService> service)
    : _service(service ? std::move(service) : platform::AdMediationService::Shared()) {}

// _alive is the last member declared and so the first released. Callbacks still registered or
// queued then find their token expired and do nothing.
TvkMediationAdAdapter::~TvkMediationAdAdapter() = default;

namespace {
// The service may outlive the adapter and may call from any thread: the handler runs on
// the main thread, and only while the adapter still exists.
void OnMain(const std::weak_ptr<int>& alive, std::function<void()> handler) {
    platform::MainThread::Run([alive, handler = std::move(handler)] {
        // Checked here and not when the service calls, because the adapter may go while the task
        // waits its turn. The handlers use a bare this, so the adapter must be destroyed on the
        // main thread: elsewhere it could vanish between the check and the call.
        if (!alive.expired()) handler();
    });
}
} // namespace

platform::MediationConfiguration TvkMediationAdAdapter::BuildConfiguration(const TvkMediationSdkInitializeInformation& info) {
    // Both platforms' ids are filled in and no choice is made here. PrivacyPolicyUrl,
    // NetworkSdkKey and NetworkAppId are not copied.
    platform::MediationConfiguration c;
    const auto& a = info.AndroidInitializationInfo;
    const auto& i = info.IOSInitializationInfo;
    c.androidAppId = a.AppId;
    c.androidBannerId = a.BannerId;
    c.androidInterstitialId = a.InterstitialId;
    c.androidRewardedId = a.RewardedId;
    c.androidOfferwallId = a.OfferwallId;
    c.iosAppId = i.AppId;
    c.iosBannerId = i.BannerId;
    c.iosInterstitialId = i.InterstitialId;
    c.iosRewardedId = i.RewardedId;
    c.iosOfferwallId = i.OfferwallId;
    c.userConsent = info.Consent.UserConsent;
    c.subjectToGdpr = info.Consent.SubjectToGdpr;
    c.subjectToCcpa = info.Consent.SubjectToCcpa;
    c.userIsChild = info.Consent.UserIsChild;
    return c;
}

void TvkMediationAdAdapter::Initialize(const SdkInitializeInformationBase* info) {
    TvkAdAdapterBase::Initialize(info);
    const auto* mediationInfo = dynamic_cast<const TvkMediationSdkInitializeInformation*>(info);
    // Catches null as well as another information type, since dynamic_cast of a null pointer gives
    // null. The service is then not started and no callbacks are registered.
    if (!mediationInfo) {
        TvkLogger::LogError("TvkMediationAdAdapter was given unsuitable initialization information. Advertisements will not work.");
        return;
    }
    // An own copy, independent of the caller's object. info is const, so SetInfo() runs on the
    // copy, and before the ids are logged and handed over.
    _sdkInitializeInformation = *mediationInfo;
    _sdkInitializeInformation->SetInfo();

    const auto& a = _sdkInitializeInformation->AndroidInitializationInfo;
    const auto& i = _sdkInitializeInformation->IOSInitializationInfo;
    TvkLogger::Log(fmt::format("Mediation ids (Android): app {0}, banner {1}, interstitial {2}, rewarded video {3}, offer wall {4}",
                               a.AppId, a.BannerId, a.InterstitialId, a.RewardedId, a.OfferwallId));
    TvkLogger::Log(fmt::format("Mediation ids (iOS): app {0}, banner {1}, interstitial {2}, rewarded video {3}, offer wall {4}",
                               i.AppId, i.BannerId, i.InterstitialId, i.RewardedId, i.OfferwallId));

    _service->Initialize(BuildConfiguration(*_sdkInitializeInformation),
                         [this, alive = Alive()](bool success, const std::string& message) {
                             OnMain(alive, [this, success, message] { OnAdapterInitialized(success, message); });
                         });
}

void TvkMediationAdAdapter::OnAdapterInitialized(bool success, const std::string& message) {
    TvkLogger::Log(fmt::format("{0} initialization is {1}. Message: {2}", AdapterSdkKey(), success ? "True" : "False", message));
    // Done whether or not the service reported success, which only reaches the log. Registration
    // comes before the completion event because a listener may ask for a load straight away, and
    // its answer needs the callbacks.
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    TriggerAdapterInitializationCompletionEvent();
}

void TvkMediationAdAdapter::CollectRevenue(SupportedAdTypes type, const platform::ImpressionData& impression) {
    switch (type) {
    case SupportedAdTypes::Banner: ++_numberOfBannerAdsWithRevenuePaid; break;
    case SupportedAdTypes::Interstitial: ++_numberOfInterstitialAdsWithRevenuePaid; break;
    case SupportedAdTypes::Rewarded: ++_numberOfRewardedAdsWithRevenuePaid; break;
    }
    OnAdRevenueCollected(AdRevenueInformation(AdapterSdkKey(), type, impression.revenue, impression.network, "N/A",
                                              impression.currency));
}

// --- Callbacks --------------------------------------------------------------------------

void TvkMediationAdAdapter::InitializeBannerAds() {
    platform::BannerCallbacks cb;
    cb.ready = [this, alive = Alive()](const std::string&, double) {
        OnMain(alive, [this] {
            SetBannerStatus(AdStatus::Ready);
            OnBannerLoaded();
        });
    };
    // A failed banner stays requested; the service refreshes it by itself.
    cb.fail = [](const std::string&) {};
    cb.click = [] {};
    cb.impression = [this, alive = Alive()](const platform::ImpressionData& d) {
        OnMain(alive, [this, d] { CollectRevenue(SupportedAdTypes::Banner, d); });
    };
    _service->SetBannerCallbacks(std::move(cb));
}

void TvkMediationAdAdapter::InitializeInterstitialAds() {
    platform::InterstitialCallbacks cb;
    cb.ready = [this, alive = Alive()](const std::string&, double) {
        OnMain(alive, [this] {
            SetInterstitialStatus(AdStatus::Ready);
            OnInterstitialLoaded();
        });
    };
    cb.fail = [this, alive = Alive()](const std::string& error) { OnMain(alive, [this, error] { OnInterstitialLoadFailed(error); }); };
    cb.failToShow = [this, alive = Alive()](const std::string&) {
        OnMain(alive, [this] {
            SetInterstitialStatus(AdStatus::Idle);
            LoadInterstitial();
        });
    };
    cb.show = [this, alive = Alive()] { OnMain(alive, [this] { OnInterstitialStarted(); }); };
    cb.impression = [this, alive = Alive()](const platform::ImpressionData& d) {
        OnMain(alive, [this, d] { CollectRevenue(SupportedAdTypes::Interstitial, d); });
    };
    cb.click = [] {};
    cb.dismiss = [this, alive = Alive()] {
        OnMain(alive, [this] {
            // Handlers of the finished event run before the status becomes Idle; the next load
            // follows after them.
            OnInterstitialFinished();
            SetInterstitialStatus(AdStatus::Idle);
            LoadInterstitial();
        });
    };
    cb.statusChange = [](bool) {};
    _service->SetInterstitialCallbacks(std::move(cb));
}

void TvkMediationAdAdapter::InitializeRewardedAds() {
    platform::RewardedCallbacks cb;
    cb.ready = [this, alive = Alive()](const std::string&, double) {
        OnMain(alive, [this] {
            // Here the loaded event precedes the status, so its handlers do not see Ready yet.
            OnRewardedLoaded();
            SetRewardedStatus(AdStatus::Ready);
        });
    };
    cb.fail = [this, alive = Alive()](const std::string& error) { OnMain(alive, [this, error] { OnRewardedLoadFailed(error); }); };
    cb.failToShow = [this, alive = Alive()](const std::string&) {
        OnMain(alive, [this] {
            SetRewardedStatus(AdStatus::Idle);
            // The rewarded buttons wait for an outcome, so a failed show must be reported as well
            // as followed by a new load.
            OnRewardedAdNotReadyToShow();
            LoadRewarded();
        });
    };
    cb.show = [this, alive = Alive()] { OnMain(alive, [this] { OnRewardedStarted(); }); };
    cb.impression = [this, alive = Alive()](const platform::ImpressionData& d) {
        OnMain(alive, [this, d] { CollectRevenue(SupportedAdTypes::Rewarded, d); });
    };
    cb.click = [] {};
    cb.dismiss = [this, alive = Alive()] {
        OnMain(alive, [this] {
            // Idle comes first here: if a handler of the finished event loads a video itself, the
            // status is Requested again and the LoadRewarded() below returns without a second
            // request.
            SetRewardedStatus(AdStatus::Idle);
            OnRewardedAdFinished();
            LoadRewarded();
        });
    };
    cb.complete = [this, alive = Alive()] { OnMain(alive, [this] { OnRewardAdRewardEarned(); }); };
    cb.statusChange = [](bool) {};
    _service->SetRewardedCallbacks(std::move(cb));
}

void TvkMediationAdAdapter::OnInterstitialLoadFailed(const std::string& error) {
    engine::Debug::LogWarning("InterFail: " + error);
    // Without this the status would still be Requested and the retry would return at once, ending
    // the loads. If a handler of the failure event loads sooner and that load is still pending
    // after the delay, the retry does nothing.
    SetInterstitialStatus(AdStatus::Idle);
    OnInterstitialFailedToLoad(error);
    // The weak token ties the retry to the adapter's life, as the lambda holds a bare this.
    platform::MainThread::RunAfter(LoadRetryDelaySeconds, std::weak_ptr<void>(_alive), [this] { LoadInterstitial(); });
}

void TvkMediationAdAdapter::OnRewardedLoadFailed(const std::string& error) {
    engine::Debug::LogWarning("RewardedFail: " + error);
    SetRewardedStatus(AdStatus::Idle);
    OnRewardedFailedToLoad(error);
    platform::MainThread::RunAfter(LoadRetryDelaySeconds, std::weak_ptr<void>(_alive), [this] { LoadRewarded(); });
}

// --- Loads and shows --------------------------------------------------------------------

void TvkMediationAdAdapter::LoadBanner() {
    // A second call while the first is pending is dropped. A failed banner keeps this state, so
    // further calls are dropped until the ready callback sets Ready.
    if (BannerStatus() == AdStatus::Requested) return;
    SetBannerStatus(AdStatus::Requested);
    _service->LoadBanner(platform::BannerPosition::Bottom);
}

void TvkMediationAdAdapter::LoadInterstitial() {
    if (InterstitialStatus() == AdStatus::Requested) return;
    SetInterstitialStatus(AdStatus::Requested);
    _service->LoadInterstitial();
}

void TvkMediationAdAdapter::LoadRewarded() {
    if (RewardedStatus() == AdStatus::Requested) return;
    SetRewardedStatus(AdStatus::Requested);
    _service->LoadRewardedVideo();
}

void TvkMediationAdAdapter::StartBanner() { ToggleBanners(true); }

void TvkMediationAdAdapter::ShowBanner() { _service->ShowBanner(); }
void TvkMediationAdAdapter::HideBanner() { _service->HideBanner(); }

void TvkMediationAdAdapter::StartInterstitial() {
    // The service is asked instead of the status kept here. When it has none ready, only a log
    // line follows: callers get no event.
    if (_service->IsInterstitialReady()) {
        _service->ShowInterstitial();
    } else {
        TvkLogger::Log("Interstitial is not ready yet.");
    }
}

void TvkMediationAdAdapter::StartRewarded() {
    if (_service->IsRewardedVideoReady()) {
        _service->ShowRewardedVideo();
    } else {
        // Raised within StartRewarded(), so the requester hears the refusal before its call
        // returns.
        OnRewardedAdNotReadyToShow();
        TvkLogger::Log("Rewarded ad is not ready yet.");
    }
}

// An empty set of callbacks: the service calls nothing of this type any more.
void TvkMediationAdAdapter::DisposeBanners() { _service->SetBannerCallbacks({}); }

void TvkMediationAdAdapter::DisposeInterstitials() { _service->SetInterstitialCallbacks({}); }
void TvkMediationAdAdapter::DisposeRewardedAds() { _service->SetRewardedCallbacks({}); }

} // namespace varnok
