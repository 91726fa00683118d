#pragma once

#include "services/ads/SupportedAdTypes.h"

#include <string>

namespace varnok {

// The revenue of one advertisement impression, as the mediation service reports it.
class AdRevenueInformation {
public:
    AdRevenueInformation(std::string adPlatform, SupportedAdTypes adType, double revenue, std::string network,
                         std::string unit, std::string currency)
        : _adPlatform(std::move(adPlatform)), _adType(adType), _revenue(revenue), _network(std::move(network)),
          _unit(std::move(unit)), _currency(std::move(currency)) {}

    const std::string& AdPlatform() const { return _adPlatform; }
    SupportedAdTypes AdType() const { return _adType; }
    double Revenue() const { return _revenue; }
    const std::string& Network() const { return _network; }
    const std::string& Unit() const { return _unit; }
    const std::string& Currency() const { return _currency; }

private:
    std::string _adPlatform;
    SupportedAdTypes _adType;
    double _revenue;
    std::string _network;
    std::string _unit;
    std::string _currency;
};

} // namespace varnok
