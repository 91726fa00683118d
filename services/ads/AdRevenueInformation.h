#pragma once

#include "services/ads/SupportedAdTypes.h"

#include <string>

namespace varnok {

// What one impression earned, as the analytics bridge passes it on.
struct AdRevenueInformation {
    AdRevenueInformation(std::string adPlatform, SupportedAdTypes adType, double revenue, std::string network,
                         std::string unit, std::string currency)
        : AdPlatform(std::move(adPlatform)), AdType(adType), Revenue(revenue), Network(std::move(network)),
          Unit(std::move(unit)), Currency(std::move(currency)) {}

    std::string AdPlatform;
    SupportedAdTypes AdType;
    double Revenue;
    std::string Network;
    std::string Unit;
    std::string Currency;
};

} // namespace varnok
