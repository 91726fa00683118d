#pragma once

namespace varnok {

// Whether the device can reach a network, for the shop and the store.
class TvkInternetConnectionController {
public:
    // True unless the device reports the network as not reachable.
    static bool IsInternetAvailable();
};

} // namespace varnok
