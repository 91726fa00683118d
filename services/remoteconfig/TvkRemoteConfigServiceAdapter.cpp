/*
 * Runs one attempt at remote configuration as a routine: set the defaults, fetch, then activate,
 * polling each call once a frame. FetchComplete decides how the attempt ends and reports the
 * outcomes without remote values; the routine itself reports only the activated one. A start-up
 * that has ended turns the attempt into a completion with local values, even if the fetch
 * succeeded. The getters read from the service and do not depend on Initialize having run.
 */
#include "services/remoteconfig/TvkRemoteConfigServiceAdapter.h"

#include "core/logger/TvkLogger.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/startup/TvkSdkInitializationController.h"

#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace varnok {

namespace {
std::string Utc(std::chrono::system_clock::time_point t) {
    // Cut to whole seconds because %S would otherwise print the fraction too: 12:00:05.750 becomes
    // 12:00:05.
    return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", std::chrono::time_point_cast<std::chrono::seconds>(t));
}

bool StartupHasEnded() {
    const auto* startup = TvkSdkInitializationController::Current();
    // Without a start-up controller this is false, so the attempt goes on.
    return startup && startup->IsInitialized();
}
} // namespace

TvkRemoteConfigServiceAdapter::TvkRemoteConfigServiceAdapter() = default;

// The routine uses this object across frames, so it must not outlive it.
TvkRemoteConfigServiceAdapter::~TvkRemoteConfigServiceAdapter() { engine::World::Get().Routines().StopAllOf(this); }

void TvkRemoteConfigServiceAdapter::Initialize(const Defaults& defaults) {
    _defaultInstance = platform::RemoteConfigService::Shared();
    engine::World::Get().Routines().Start(InitializeSequence(defaults), this);
}

// Takes the defaults by value because the routine resumes in later frames, when the caller's
// object may be gone.
engine::Routine TvkRemoteConfigServiceAdapter::InitializeSequence(Defaults defaults) {
    platform::AsyncResult<platform::Done> setDefaults = _defaultInstance->SetDefaultsAsync(defaults);
    while (!setDefaults.IsDone()) co_await engine::NextFrame{};
    platform::AsyncResult<platform::Done> fetch = _defaultInstance->FetchAsync(std::chrono::seconds(0));
    while (!fetch.IsDone()) co_await engine::NextFrame{};
    if (FetchComplete(fetch)) {
        platform::AsyncResult<bool> activate = _defaultInstance->ActivateAsync();
        TvkLogger::Log("Remote data loaded and ready (last fetch time " + Utc(_defaultInstance->LastFetchInfo().fetchTime) + ").");
        while (!activate.IsDone()) co_await engine::NextFrame{};
        TvkLogger::LogSuccess(SDKKey() + " remote adapter managed to initialize with remote values.");
        InvokeInitializationCompleted(true);
    }
}

// The ended start-up is tested first, so a fetch that succeeds too late is not activated.
bool TvkRemoteConfigServiceAdapter::FetchComplete(const platform::AsyncResult<platform::Done>& fetch) {
    if (StartupHasEnded()) {
        TvkLogger::Log(SDKKey() + " remote adapter initialized with default values due to not being initialized in time.");
        InvokeInitializationCompleted(false);
        return false;
    }
    // A faulted call is only logged here; the service's last fetch status below decides the
    // outcome.
    if (fetch.IsFaulted()) {
        TvkLogger::LogWarning("Remote config fetch ended in an error: " + fetch.Error());
    } else {
        TvkLogger::Log(fmt::format("Remote config fetch completed at {0}", engine::Time::UnscaledTime()));
    }
    using Service = platform::RemoteConfigService;
    const Service::Info& info = _defaultInstance->LastFetchInfo();
    switch (info.lastFetchStatus) {
    case Service::LastFetchStatus::Success:
        return true;
    case Service::LastFetchStatus::Failure:
        // Only this reason reports a failed attempt; a throttled fetch is logged and ends without
        // a report.
        if (info.lastFetchFailureReason == Service::FetchFailureReason::Error) {
            TvkLogger::LogWarning("Fetch failed for unknown reason");
            InvokeFailedToInitialize();
        } else if (info.lastFetchFailureReason == Service::FetchFailureReason::Throttled) {
            TvkLogger::LogWarning("Fetch throttled until " + Utc(info.throttledEndTime));
        }
        return false;
    case Service::LastFetchStatus::Pending:
        TvkLogger::Log("Latest Fetch call still pending.");
        return false;
    }
    return false;
}

void TvkRemoteConfigServiceAdapter::InitializeWithLocalValuesDueToExceedingInitializationTrials() {
    TvkLogger::Log(SDKKey() + " remote adapter initialized with default values due to not being initialized in given trials.");
    // Giving up is reported as a completion with false, not as another failure.
    InvokeInitializationCompleted(false);
}

const platform::RemoteConfigService& TvkRemoteConfigServiceAdapter::Service() const {
    // Before Initialize the member is null and the service's current instance answers.
    return _defaultInstance ? *_defaultInstance : platform::RemoteConfigService::Current();
}

std::string TvkRemoteConfigServiceAdapter::GetRemoteStringValue(const std::string& key) const {
    return Service().GetValue(key).StringValue();
}
bool TvkRemoteConfigServiceAdapter::GetRemoteBoolValue(const std::string& key) const {
    return Service().GetValue(key).BooleanValue();
}
int TvkRemoteConfigServiceAdapter::GetRemoteIntValue(const std::string& key) const {
    // Only numbers within the range of int keep their value.
    return static_cast<int>(Service().GetValue(key).LongValue());
}
float TvkRemoteConfigServiceAdapter::GetRemoteFloatValue(const std::string& key) const {
    // Rounds to float precision: 16777217 is returned as 16777216.
    return static_cast<float>(Service().GetValue(key).DoubleValue());
}

} // namespace varnok
