#pragma once

#include "platform/ServiceSlot.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Whether the device can reach a network.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual NetworkReachability Reachability() const = 0;

    static Connectivity& Current();
    static void SetCurrent(std::shared_ptr<Connectivity> connectivity);
};

// Looks at the machine's network interfaces: reachable when one that is not the loopback
// is up, running and has an address. Tests pin the answer with SetOverride.
class InterfaceConnectivity : public Connectivity {
public:
    NetworkReachability Reachability() const override;
    void SetOverride(std::optional<NetworkReachability> answer) { _override = answer; }

    // The interface test alone, on the flags and address family of one interface.
    static bool CountsAsConnection(unsigned int flags, int addressFamily);

private:
    std::optional<NetworkReachability> _override;
};

} // namespace platform
