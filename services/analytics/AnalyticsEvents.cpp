/*
 * Builds the game's custom events and the layer lists of its progression events, and passes both
 * on to the analytics controller. A builder only fills in key, categories, value and text
 * parameters; nothing is reported until the result goes through Send or SendProgression. Those two
 * look the controller up on every call, so no state is kept here between reports.
 */
#include "services/analytics/AnalyticsEvents.h"

#include "core/logger/TvkLogger.h"
#include "services/analytics/TvkAnalyticsController.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace varnok {

namespace {
using P = TvkAnalyticsCustomEventParameters;
// Marks an event without a value of its own. A real 0, such as no energy left, stays distinct from
// it.
constexpr float None = P::NoValue;

P Simple(const std::string& key, const std::string& first, const std::string& second) {
    return P(key, first, second, std::nullopt, std::nullopt, None);
}
} // namespace

// MaxTrials is a text fixed here; only Trials follows the argument.
P AnalyticsEvents::FetchedRemoteInAcceptableTrials(int trials) {
    return P("FetchedRemoteInAcceptableTrials", "RemoteConfig", "Overall", std::nullopt, std::nullopt, None,
             {{"Trials", std::to_string(trials)}, {"MaxTrials", "2"}});
}

// Shares its categories with RewardedLoadFailed, so the key alone tells the two kinds of failure
// apart.
P AnalyticsEvents::InterstitialLoadFailed(const std::string& errorMessage) {
    return P("InterstitialLoadFailed", "Monetization", "Ads", std::nullopt, std::nullopt, None, {{"Error Message", errorMessage}});
}

P AnalyticsEvents::RewardedLoadFailed(const std::string& errorMessage) {
    return P("RewardedLoadFailed", "Monetization", "Ads", std::nullopt, std::nullopt, None, {{"Error Message", errorMessage}});
}

P AnalyticsEvents::TowerUnlocked(const std::string& buildingId) {
    return P("TowerUnlocked", "Gameplay", "Towers", std::nullopt, std::nullopt, None, {{"Name", buildingId}});
}

// The perk id is itself the event key, and the level name is the parameter's key rather than its
// value: level "Forest" with best wave 12 gives the parameter Forest = "12".
P AnalyticsEvents::PerkUnlocked(const std::string& perkId, const std::string& latestLevelName, int bestReachedWave) {
    return P(perkId, "Upgrade", "Perk", std::nullopt, std::nullopt, None, {{latestLevelName, std::to_string(bestReachedWave)}});
}

P AnalyticsEvents::PerkUnlocked(const std::string& perkId) { return P(perkId, "Upgrade", "Perk", std::nullopt, std::nullopt, None); }

P AnalyticsEvents::LevelCompletion(bool success, double minutesSinceLevelStart) {
    return P(std::string("LevelCompletion_") + (success ? "Success" : "Failed"), "Progression", "Level", std::nullopt,
             std::nullopt, None, {{"Time", FormatMinutes(minutesSinceLevelStart)}});
}

// The world's name takes the place of the second category, and the count travels as the event
// value instead of as a parameter.
P AnalyticsEvents::PlayCountBeforeNewLevelUnlock(const std::string& completedWorldName, int playCount) {
    return P("PlayCountBeforeNewLevelUnlock", "CustomProgress", completedWorldName, std::nullopt, std::nullopt,
             static_cast<float>(playCount));
}

P AnalyticsEvents::MainMenuRateUsButtonClicked() { return Simple("MainMenuRateUsButtonClicked", "RateUs", "RateUs"); }
P AnalyticsEvents::RateUsOffered() { return Simple("Offered", "RateUs", "RateUs"); }
P AnalyticsEvents::RateUsAccepted() { return Simple("Accepted", "RateUs", "RateUs"); }
P AnalyticsEvents::RateUsRejected() { return Simple("Rejected", "RateUs", "RateUs"); }
P AnalyticsEvents::PlayClickedWhileOOE() { return Simple("PlayClickedWhileOOE", "Monetization", "EnergyUsage"); }

P AnalyticsEvents::LeftEnergyWhenBattleStarted(int energyLeft) {
    return P("LeftEnergyWhenBattleStarted", "Monetization", "EnergyUsage", std::nullopt, std::nullopt,
             static_cast<float>(energyLeft));
}

// Level "Forest" and wave 7 give {"Forest", "Wave_7"}, two of the at most three layers the
// controller accepts.
std::vector<std::string> AnalyticsEvents::WaveProgressionLayers(const std::string& levelName, int waveNumber) {
    return {levelName, fmt::format("Wave_{0}", waveNumber)};
}

std::vector<std::string> AnalyticsEvents::DailyChallengeProgressionLayers(const std::string& dailyChallengeName) {
    return {dailyChallengeName};
}

std::string AnalyticsEvents::FormatMinutes(double minutes) {
    // Scaled, rounded half to even, scaled back: the usual two-decimal rounding of a double,
    // so 0.125 (exact in binary) goes down to 0.12.
    double rounded = std::nearbyint(minutes * 100.0) / 100.0;
    // Scaling can overflow a very large finite input to infinity; the unrounded input is used
    // then. An input that is itself infinite or not a number stays as it is.
    if (!std::isfinite(rounded)) rounded = minutes;
    // An input of -0.001 scales to -0.1 and rounds to -0.0, which compares equal to 0.0 and so is
    // replaced.
    if (rounded == 0.0) rounded = 0.0; // no "-0"
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 2.5 gives "2.5" and not "2.50".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A missing controller and one that is present but not initialized log the same text; the second
// case is caught inside SendCustomEvent.
void AnalyticsEvents::Send(const TvkAnalyticsCustomEventParameters& parameters) {
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
        analytics->SendCustomEvent(parameters);
    } else {
        TvkLogger::LogError("TvkAnalyticsController not initialized yet.");
    }
}

void AnalyticsEvents::SendProgression(const std::vector<std::string>& layers, TvkAnalyticsProgressionEventType type) {
    if (TvkAnalyticsController* analytics = TvkAnalyticsController::Instance()) {
        analytics->SendProgressionEvent(layers, type);
    } else {
        TvkLogger::LogError("TvkAnalyticsController not initialized yet.");
    }
}

} // namespace varnok
