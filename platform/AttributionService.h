#pragma once

#include "platform/EventJournal.h"
#include "platform/ServiceSlot.h"

#include <string>

namespace platform {

// The attribution service: events by token and advertisement revenue.
class AttributionService {
public:
    struct Config {
        std::string appToken;
        std::string environment;
    };
    struct AdRevenue {
        std::string source;
        double revenue = 0.0;
        std::string currency;
        int impressionCount = 0;
        std::string network;
        std::string unit;
        std::string placement;
    };

    static constexpr const char* ProductionEnvironment = "production";

    virtual ~AttributionService() = default;
    virtual void Start(const Config& config) = 0;
    virtual bool Started() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;

    static AttributionService& Current();
    static void SetCurrent(std::shared_ptr<AttributionService> service);
};

// Stand-in: what would be sent becomes a line of "attribution.jsonl" in the data folder. The
// app token is not written out; the line only says whether one was given.
class StandInAttributionService : public AttributionService {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    StandInAttributionService() : _journal(FileName) {}
    void Start(const Config& config) override;
    bool Started() const override { return _started; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AdRevenue& revenue) override;

    const EventJournal& Journal() const { return _journal; }

private:
    EventJournal _journal;
    bool _started = false;
};

} // namespace platform
