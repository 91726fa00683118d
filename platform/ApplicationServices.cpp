/*
 * Keeps the application services in use in a slot and answers initialization as the script
 * dictates.
 */
#include "platform/ApplicationServices.h"

namespace platform {

namespace {
using Slot = ServiceSlot<ApplicationServices, StandInApplicationServices>;
}

ApplicationServices& ApplicationServices::Current() { return Slot::Get(); }
void ApplicationServices::SetCurrent(std::shared_ptr<ApplicationServices> services) { Slot::Set(std::move(services)); }

AsyncResult<Done> StandInApplicationServices::InitializeAsync(const InitializationOptions& options) {
    // Recorded before the outcome is chosen, so failed attempts count as well and leave their
    // environment name.
    _lastEnvironment = options.environmentName;
    ++_count;
    if (script.fail) return AsyncResult<Done>::FailedAfter(script.frames, script.error);
    return AsyncResult<Done>::After(script.frames, Done{});
}

} // namespace platform
