#pragma once

namespace varnok {

struct CustomProductSettings {
    // Buying the product switches the advertisements to no-ads mode.
    bool IsNoAds = false;
};

} // namespace varnok
