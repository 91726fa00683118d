/*
 * Runs the start-up as one main routine and two side routines. The main one subscribes to the
 * services' reports, starts those that wait for nothing else, and then waits frame by frame. One
 * side routine starts purchases once the application services are up, the other starts analytics
 * and remote configuration once their dependencies are available. Reports pass through
 * OnServiceInitialized, whose count can end the wait early; otherwise the time limit does, so a
 * service that fails to report delays the end but does not prevent it.
 */
#include "services/startup/TvkSdkInitializationController.h"

#include "core/logger/TvkLogger.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/ApplicationServices.h"
#include "platform/DependencyCheck.h"
#include "services/ads/TvkAdController.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/inapppurchase/TvkInAppPurchaseController.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/notification/TvkNotificationController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"

#include <fmt/format.h>

namespace varnok {

namespace {
float RunningTime() { return engine::Time::UnscaledTime(); }
} // namespace

// Handles are built anew on each call, once to subscribe and once to start; a null Instance gives
// an empty one.
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::NotificationService() {
    return ServiceHandle::Of<TvkNotificationController>(TvkNotificationController::Instance(),
                                                        [](TvkNotificationController& c) { c.Initialize(); });
}
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::AnalyticsService() {
    return ServiceHandle::Of<TvkAnalyticsController>(TvkAnalyticsController::Instance(),
                                                     [](TvkAnalyticsController& c) { c.Initialize(); });
}
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::RemoteConfigService() {
    return ServiceHandle::Of<TvkRemoteConfigController>(TvkRemoteConfigController::Instance(),
                                                        [](TvkRemoteConfigController& c) { c.Initialize(); });
}
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::ReviewService() {
    return ServiceHandle::Of<TvkInAppReviewController>(TvkInAppReviewController::Instance(),
                                                       [](TvkInAppReviewController& c) { c.Initialize(); });
}
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::Advertisements() {
    // The hook is called for the subscription and again for the start, so both handles must lead
    // to the same service.
    if (advertisementService) return advertisementService();
    // The callback does nothing because the start-up counts the Initialized event instead.
    return ServiceHandle::Of<TvkAdController>(TvkAdController::Instance(), [](TvkAdController& c) { c.Initialize([] {}); });
}
TvkSdkInitializationController::ServiceHandle TvkSdkInitializationController::Purchases() {
    if (purchaseService) return purchaseService();
    return ServiceHandle::Of<TvkInAppPurchaseController>(TvkInAppPurchaseController::Instance(),
                                                         [](TvkInAppPurchaseController& c) { c.Initialize(); });
}

void TvkSdkInitializationController::Initialize() {
    if (_started) {
        TvkLogger::LogWarning("Sdk Initialization: the start-up has already been started.");
        return;
    }
    // Stays set after the start-up has ended, so one controller object runs one start-up.
    _started = true;
    StartRoutine(StartupSequence());
}

void TvkSdkInitializationController::SubscribeTo(const ServiceHandle& handle) {
    if (!handle) return; // logged when its start is reached
    _reportConnections += handle.subscribe([this](const std::string& reported) { OnServiceInitialized(reported); });
}

void TvkSdkInitializationController::StartService(const char* name, const ServiceHandle& handle) {
    // A missing service cannot report: with one absent the others bring the count to five of six,
    // and the wait runs its full time.
    if (!handle) {
        engine::Debug::LogError(fmt::format("Sdk Initialization: {0} is missing and is counted as not started.", name));
        return;
    }
    handle.start();
}

engine::Routine TvkSdkInitializationController::StartupSequence() {
    TvkLogger::Log(fmt::format("Sdk Initialization: Started sdk initialization process at: {0}", RunningTime()));
    // Reset before the subscriptions, because a report may arrive as soon as a service starts.
    _numberOfInitializedServices = 0;
    _numberOfServicesToInitialize = ServicesToInitialize;
    _endedByReports = false;

    // Every subscription before any start, so a service that reports at once is counted.
    SubscribeTo(NotificationService());
    SubscribeTo(Purchases());
    SubscribeTo(AnalyticsService());
    SubscribeTo(RemoteConfigService());
    SubscribeTo(ReviewService());
    SubscribeTo(Advertisements());

    StartService("TvkNotificationController", NotificationService());
    // Not waited for here, so the time limit below also covers what these two routines do.
    StartRoutine(StartApplicationServices());
    StartRoutine(CheckServiceDependenciesAndStartServices());
    StartService("TvkInAppReviewController", ReviewService());
    StartService("TvkAdController", Advertisements());

    // With frames of 0.5 s this reaches 0 after 14 frames; the sixth report ends the loop at its
    // next check.
    _remainingTime = _sdkInitializationWaitTime;
    while (_remainingTime > 0.0f && !_endedByReports) {
        co_await engine::NextFrame{};
        _remainingTime -= engine::Time::DeltaTime();
    }

    TvkLogger::Log(fmt::format("Sdk Initialization: Initialization process ended with sdks managed to initialize: {0} at {1}",
                               _endedByReports, RunningTime()));
    // Set before the event so that its handlers already see IsInitialized as true. It is also true
    // after a timeout, and from here on a late remote fetch is answered with local values.
    _isInitialized = true;
    SdkInitializationCompleted.Raise();
}

engine::Routine TvkSdkInitializationController::StartApplicationServices() {
    platform::InitializationOptions options;
    options.SetEnvironmentName(_environmentName);
    // An optional lets the call sit inside the try while its result is used after it; a throw and
    // a faulted result end in the same handler.
    std::optional<platform::AsyncResult<platform::Done>> initialization;
    try {
        initialization = platform::ApplicationServices::Current().InitializeAsync(options);
    } catch (const std::exception& e) {
        OnApplicationServicesInitializationFailed(e.what());
        co_return;
    }
    auto pending = *initialization;
    while (!pending.IsDone()) co_await engine::NextFrame{};
    if (pending.IsFaulted()) {
        OnApplicationServicesInitializationFailed(pending.Error());
    } else {
        OnApplicationServicesInitialized();
    }
}

void TvkSdkInitializationController::OnApplicationServicesInitialized() {
    // The start-up starts purchases only here, so when the application services fail their report
    // stays out and the wait runs to the time limit.
    StartService("TvkInAppPurchaseController", Purchases());
}

void TvkSdkInitializationController::OnApplicationServicesInitializationFailed(const std::string& errorMessage) {
    TvkLogger::LogWarning("Sdk Initialization: application services initialization failed: " + errorMessage);
}

engine::Routine TvkSdkInitializationController::CheckServiceDependenciesAndStartServices() {
    auto check = platform::DependencyCheck::Current().CheckAndFixDependenciesAsync();
    while (!check.IsDone()) co_await engine::NextFrame{};
    // A faulted check has no value to read and counts as Unknown, which starts neither service.
    const platform::DependencyStatus status =
        check.IsFaulted() ? platform::DependencyStatus::Unknown : check.Value();
    if (status == platform::DependencyStatus::Available) {
        StartService("TvkAnalyticsController", AnalyticsService());
        StartService("TvkRemoteConfigController", RemoteConfigService());
    } else {
        engine::Debug::LogWarning(fmt::format(
            "Could not resolve all analytics and remote configuration dependencies: {0}", platform::ToString(status)));
    }
}

void TvkSdkInitializationController::OnServiceInitialized(const std::string& serviceName) {
    TvkLogger::Log(fmt::format("Sdk Initialization: {0} initialized at {1}", serviceName, RunningTime()));
    // Counts reports without comparing names, so each service must report once.
    ++_numberOfInitializedServices;
    _endedByReports = _numberOfInitializedServices == _numberOfServicesToInitialize;
    // A fraction, not a percentage: the third report of six gives 0.5. Without the casts integer
    // division would give 0.
    InitializationPercentageUpdated.Raise(static_cast<float>(_numberOfInitializedServices) /
                                          static_cast<float>(_numberOfServicesToInitialize));
}

} // namespace varnok
