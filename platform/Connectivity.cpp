/*
 * Judges reachability from the system's list of network interfaces, stopping at the first that
 * counts as a connection, unless an override is set.
 */
#include "platform/Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {
using Slot = ServiceSlot<Connectivity, InterfaceConnectivity>;
}

Connectivity& Connectivity::Current() { return Slot::Get(); }
void Connectivity::SetCurrent(std::shared_ptr<Connectivity> connectivity) { Slot::Set(std::move(connectivity)); }

bool InterfaceConnectivity::CountsAsConnection(unsigned int flags, int addressFamily) {
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
    return addressFamily == AF_INET || addressFamily == AF_INET6;
}

NetworkReachability InterfaceConnectivity::Reachability() const {
    if (_override) return *_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, and its family cannot be read
        // through null.
        if (!it->ifa_addr) continue;
        found = CountsAsConnection(it->ifa_flags, it->ifa_addr->sa_family);
    }
    // The list belongs to the caller, so the loop ends through found instead of returning past
    // this call.
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace platform
