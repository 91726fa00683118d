#pragma once

#include "platform/AsyncResult.h"
#include "platform/ServiceSlot.h"

#include <string>

namespace platform {

// What the analytics and remote-configuration platform finds on the device.
enum class DependencyStatus {
    Available = 0,
    Missing = 1,
    OutOfDate = 2,
    Disabled = 3,
    Unknown = 4,
};

std::string ToString(DependencyStatus status);

// Checks, and where it can repairs, what the analytics and remote-configuration platform
// needs on the device.
class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;
    virtual AsyncResult<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    static DependencyCheck& Current();
    static void SetCurrent(std::shared_ptr<DependencyCheck> check);
};

// Stand-in: answers the scripted status after a number of frames.
class StandInDependencyCheck : public DependencyCheck {
public:
    struct Script {
        int frames = 1;
        DependencyStatus status = DependencyStatus::Available;
    };
    Script script;

    AsyncResult<DependencyStatus> CheckAndFixDependenciesAsync() override {
        return AsyncResult<DependencyStatus>::After(script.frames, script.status);
    }
};

} // namespace platform
