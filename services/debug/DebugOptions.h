#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnok {

// The developer's debug options, each one call, listed by category for the debug panel.
class DebugOptions {
public:
    struct Option {
        std::string category;
        std::string name;
        std::function<void()> action;
        // Destroys data: the panel asks before it runs the option.
        bool asksForConfirmation = false;
    };

    // In panel order.
    static std::vector<Option> Options();

    static void OpenAdsDebugger();
    static void StartInterstitialAd();
    static void StartRewardedAd();
    static void ToggleBannersOn();
    static void ToggleBannersOff();
    // The first gem pack from the store; a refusal is silent.
    static void MakeSamplePurchase();
    static void ShowInAppReview();
    static void GetSampleRemoteConfigValue();
    static void ShowInAppReviewPopup();
    // Deletes every key of the preference store, not through the typed access, then quits.
    static void ResetPreferencesAndQuit();
};

} // namespace varnok
