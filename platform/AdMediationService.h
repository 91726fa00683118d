#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// What the mediation service is started with: the placement ids of both mobile platforms
// and the player's privacy answers, all as texts.
struct MediationConfiguration {
    std::string androidAppId, androidBannerId, androidInterstitialId, androidRewardedId, androidOfferwallId;
    std::string iosAppId, iosBannerId, iosInterstitialId, iosRewardedId, iosOfferwallId;
    std::string userConsent, subjectToGdpr, subjectToCcpa, userIsChild;
};

// One paid impression as the service reports it.
struct ImpressionData {
    double revenue = 0.0;
    std::string network;
    std::string currency;
};

enum class BannerPosition { Top, Bottom };

// The service's callbacks for one ad type. A missing function is not called.
struct BannerCallbacks {
    std::function<void(const std::string& network, double ecpm)> ready;
    std::function<void(const std::string& error)> fail;
    std::function<void()> click;
    std::function<void(const ImpressionData&)> impression;
};

struct InterstitialCallbacks {
    std::function<void(const std::string& network, double ecpm)> ready;
    std::function<void(const std::string& error)> fail;
    std::function<void(const std::string& error)> failToShow;
    std::function<void()> show;
    std::function<void(const ImpressionData&)> impression;
    std::function<void()> click;
    std::function<void()> dismiss;
    std::function<void(bool available)> statusChange;
};

struct RewardedCallbacks {
    std::function<void(const std::string& network, double ecpm)> ready;
    std::function<void(const std::string& error)> fail;
    std::function<void(const std::string& error)> failToShow;
    std::function<void()> show;
    std::function<void(const ImpressionData&)> impression;
    std::function<void()> click;
    std::function<void()> dismiss;
    // The video was watched to the end; comes before the dismissal.
    std::function<void()> complete;
    std::function<void(bool available)> statusChange;
};

// The advertisement mediation service: loads and shows banners, interstitials and rewarded
// videos from many networks and reports what each impression earned. Its callbacks may come
// on any thread.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    // The completion comes once, whether the start succeeded or not.
    virtual void Initialize(const MediationConfiguration& configuration,
                            std::function<void(bool success, const std::string& message)> completion) = 0;

    virtual void SetBannerCallbacks(BannerCallbacks callbacks) = 0;
    virtual void SetInterstitialCallbacks(InterstitialCallbacks callbacks) = 0;
    virtual void SetRewardedCallbacks(RewardedCallbacks callbacks) = 0;

    // A banner is loaded hidden; Show/Hide only change whether it is on screen.
    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // The service in use; a stand-in is made from the data on first use.
    static AdMediationService& Current();
    static std::shared_ptr<AdMediationService> Shared();
    // Null returns to a fresh stand-in at the next use.
    static void SetCurrent(std::shared_ptr<AdMediationService> service);
};

} // namespace platform
