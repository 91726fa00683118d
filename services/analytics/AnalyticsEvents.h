#pragma once

#include "services/analytics/TvkAnalyticsCustomEventParameters.h"
#include "services/analytics/TvkAnalyticsProgressionEventType.h"

#include <string>
#include <vector>

namespace varnok {

// Every analytics event the game sends, each built in one place so that keys, categories
// and values stay the same wherever it is sent from.
class AnalyticsEvents {
public:
    // Remote configuration completed within the allowed trials.
    static TvkAnalyticsCustomEventParameters FetchedRemoteInAcceptableTrials(int trials);
    // Advertisement loads that failed, with the service's error text.
    static TvkAnalyticsCustomEventParameters InterstitialLoadFailed(const std::string& errorMessage);
    static TvkAnalyticsCustomEventParameters RewardedLoadFailed(const std::string& errorMessage);
    // The first copies of a tower granted by the shop.
    static TvkAnalyticsCustomEventParameters TowerUnlocked(const std::string& buildingId);
    // A perk unlocked, with the latest level progress of the player.
    static TvkAnalyticsCustomEventParameters PerkUnlocked(const std::string& perkId, const std::string& latestLevelName,
                                                          int bestReachedWave);
    // The same for a player without any level progress: no parameter.
    static TvkAnalyticsCustomEventParameters PerkUnlocked(const std::string& perkId);
    // Every level completion, won or lost, with the minutes it took.
    static TvkAnalyticsCustomEventParameters LevelCompletion(bool success, double minutesSinceLevelStart);
    // A campaign completion that unlocks the next world.
    static TvkAnalyticsCustomEventParameters PlayCountBeforeNewLevelUnlock(const std::string& completedWorldName, int playCount);
    static TvkAnalyticsCustomEventParameters MainMenuRateUsButtonClicked();
    static TvkAnalyticsCustomEventParameters RateUsOffered();
    static TvkAnalyticsCustomEventParameters RateUsAccepted();
    static TvkAnalyticsCustomEventParameters RateUsRejected();
    // Start pressed without enough energy.
    static TvkAnalyticsCustomEventParameters PlayClickedWhileOOE();
    // A campaign level started, with the energy left after paying for it.
    static TvkAnalyticsCustomEventParameters LeftEnergyWhenBattleStarted(int energyLeft);

    // Layers of a campaign wave's progression: the level name and "Wave_" + the 1-based number.
    static std::vector<std::string> WaveProgressionLayers(const std::string& levelName, int waveNumber);
    // Layers of the daily challenge's progression: its name alone.
    static std::vector<std::string> DailyChallengeProgressionLayers(const std::string& dailyChallengeName);

    // Minutes to two decimals, a tie going to the even digit, in the invariant format and
    // without trailing zeros: 0.125 gives "0.12", 2 gives "2".
    static std::string FormatMinutes(double minutes);

    // Sends through the analytics controller; without one the report is dropped with the
    // controller's own error.
    static void Send(const TvkAnalyticsCustomEventParameters& parameters);
    static void SendProgression(const std::vector<std::string>& layers, TvkAnalyticsProgressionEventType type);
};

} // namespace varnok
