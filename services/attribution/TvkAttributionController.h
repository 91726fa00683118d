#pragma once

#include "core/utils/SingletonComponent.h"
#include "services/ads/SupportedAdTypes.h"
#include "services/analytics/TvkControllerStatus.h"
#include "services/attribution/CustomAttributionEventsAndKeysDictionary.h"

#include <string>

namespace varnok {

// Connects the game to the attribution service: records the first launch, sends the
// first-day retention event once on a launch 24 to 48 hours after it, and reports
// advertisement revenue. Nothing in the start-up starts it.
class TvkAttributionController : public SingletonComponent<TvkAttributionController> {
public:
    static constexpr const char* _firstTimeOpenDate = "tvk_first_time_open_date_key";
    static constexpr const char* _firstDayRetentionEventSent = "tvk_first_day_retention_event_sent";
    static constexpr double FirstDayWindowStartSeconds = 86400.0;
    static constexpr double FirstDayWindowEndSeconds = 172800.0;

    TvkControllerStatus CurrentStatus() const { return _currentStatus; }

    void Initialize();
    void ReportAdRevenue(const std::string& adapterName, SupportedAdTypes adType, double revenue, const std::string& network,
                         const std::string& unit, const std::string& placement, int impressionCount);
    void SendCustomEvent(CustomAttributionEvents event);
    void TrackEvent(const std::string& eventToken);

    // Scene data.
    std::string _appToken;
    CustomAttributionEventsAndKeysDictionary _customAttributionEventsAndKeysDictionary;

    std::string TypeName() const override { return "TvkAttributionController"; }

private:
    void CheckIfFirstTimeOpen();
    void CheckFirstDayRetentionEventCondition();

    TvkControllerStatus _currentStatus = TvkControllerStatus::NotInitialized;
};

} // namespace varnok
