/*
 * Keeps the dependency check in use in a slot and turns each status into its name.
 */
#include "platform/DependencyCheck.h"

namespace platform {

namespace {
using Slot = ServiceSlot<DependencyCheck, StandInDependencyCheck>;
}

DependencyCheck& DependencyCheck::Current() { return Slot::Get(); }
void DependencyCheck::SetCurrent(std::shared_ptr<DependencyCheck> check) { Slot::Set(std::move(check)); }

std::string ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::OutOfDate: return "OutOfDate";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators; leaving out a default label lets compilers
    // warn when a new one is not handled.
    return "Unknown";
}

} // namespace platform
