/*
 * Supplies the rows of the debug panel and the static actions behind them. Options pairs a
 * category and a name with a function the panel can call. The actions that need a controller fetch
 * its instance at the moment of the call, so an option can be pressed before that controller
 * exists; it then warns, does nothing or, for the remote value, reads a default-constructed
 * container.
 */
#include "services/debug/DebugOptions.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "services/ads/TvkAdController.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"
#include "data/ids/TvkInAppPurchaseProductId.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"

#include <fmt/format.h>

namespace varnok {

// The panel starts a new header whenever the category changes, so rows of one category must stay
// together. It also finds a row by its name and takes the first match, so names must be unique
// across categories.
std::vector<DebugOptions::Option> DebugOptions::Options() {
    return {
        {"Ads", "OpenAdsDebugger", &DebugOptions::OpenAdsDebugger},
        {"Ads", "StartInterstitialAd", &DebugOptions::StartInterstitialAd},
        {"Ads", "StartRewardedAd", &DebugOptions::StartRewardedAd},
        {"Ads", "ToggleBannersOn", &DebugOptions::ToggleBannersOn},
        {"Ads", "ToggleBannersOff", &DebugOptions::ToggleBannersOff},
        {"IAP", "MakeSamplePurchase", &DebugOptions::MakeSamplePurchase},
        {"Tvk In App Review", "ShowInAppReview", &DebugOptions::ShowInAppReview},
        {"Remote Config", "GetSampleRemoteConfigValue", &DebugOptions::GetSampleRemoteConfigValue},
        {"Game", "ShowInAppReviewPopup", &DebugOptions::ShowInAppReviewPopup},
        {"GameCycle", "ResetPreferencesAndQuit", &DebugOptions::ResetPreferencesAndQuit, true},
    };
}

namespace {

// The advertisement rows go through the ad controller's own checks; without one they warn.
template <class F>
void WithAds(F&& call) {
    if (TvkAdController* ads = TvkAdController::Instance()) {
        call(*ads);
    } else {
        TvkLogger::LogWarning("There is no ad controller in the game.");
    }
}

} // namespace

void DebugOptions::OpenAdsDebugger() {
    WithAds([](TvkAdController& ads) { ads.OpenAdsDebugger(); });
}
void DebugOptions::StartInterstitialAd() {
    WithAds([](TvkAdController& ads) { ads.StartInterstitialAd(); });
}
void DebugOptions::StartRewardedAd() {
    WithAds([](TvkAdController& ads) { ads.StartRewardedAd("TestAd"); });
}
void DebugOptions::ToggleBannersOn() {
    WithAds([](TvkAdController& ads) { ads.ToggleBanner(true); });
}
void DebugOptions::ToggleBannersOff() {
    WithAds([](TvkAdController& ads) { ads.ToggleBanner(false); });
}

void DebugOptions::MakeSamplePurchase() {
    if (TvkInAppPurchaseController* store = TvkInAppPurchaseController::Instance()) {
        // The reason for a refusal is dropped here because TryPurchaseProduct logs it; a true
        // result would mean just that the purchase was started.
        std::string ignored;
        (void)store->TryPurchaseProduct(TvkInAppPurchaseProductId::GemPack1, ignored);
    }
}

void DebugOptions::ShowInAppReview() {
    if (TvkInAppReviewController* review = TvkInAppReviewController::Instance()) {
        review->ForceStartInAppReview();
    } else {
        TvkLogger::LogWarning("There is no in app review controller in the game.");
    }
}

void DebugOptions::GetSampleRemoteConfigValue() {
    const TvkRemoteConfigController* remote = TvkRemoteConfigController::Instance();
    // The fallback container is a temporary, which is enough because the multiplier is copied into
    // a float before it goes.
    const float value = remote ? remote->TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier()
                               : varnok::TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier();
    TvkLogger::Log(fmt::format("Sample Remote Value Is: {0}", value));
}

void DebugOptions::ShowInAppReviewPopup() {
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("RateUsPopup");
}

// A direct call deletes at once, since the confirmation hangs on the flag in Options and not on
// this method.
void DebugOptions::ResetPreferencesAndQuit() {
    engine::Preferences::Store().DeleteAll();
    // The one way a save is lost on purpose: say so where a lost save is looked for.
    engine::Debug::LogWarning("The developer panel's reset deleted every preference, the saved game and the settings included; the game quits.");
    engine::Application::Get().Quit();
}

} // namespace varnok
