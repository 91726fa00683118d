/*
 * Reads the platform's current reachability anew on each call, keeping no state between calls.
 */
#include "core/utils/TvkInternetConnectionController.h"

#include "platform/Connectivity.h"

namespace varnok {

bool TvkInternetConnectionController::IsInternetAvailable() {
    return platform::Connectivity::Current().Reachability() != platform::NetworkReachability::NotReachable;
}

} // namespace varnok
