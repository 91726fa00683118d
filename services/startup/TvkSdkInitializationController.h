#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace varnok {

// Starts the six outside-service controllers in their fixed order, counts their reports,
// tells the loading panel how far it has come, and ends the start-up when all six have
// reported or 7 s of game time have passed, whichever comes first.
class TvkSdkInitializationController : public engine::Component {
public:
    using ReportHandler = std::function<void(const std::string&)>;
    // How the start-up reaches one controller: a subscription to its report and its start.
    // An empty handle is a controller that is missing.
    struct ServiceHandle {
        std::function<engine::Connection(ReportHandler)> subscribe;
        std::function<void()> start;
        explicit operator bool() const { return subscribe && start; }

        // The handle of a controller with an `Initialized` report event.
        template <class T>
        static ServiceHandle Of(T* controller, std::function<void(T&)> start) {
            if (!controller) return {};
            engine::Ref<T> ref(controller);
            ServiceHandle h;
            h.subscribe = [ref](ReportHandler handler) {
                T* c = ref.Get();
                return c ? c->Initialized.Subscribe(std::move(handler)) : engine::Connection();
            };
            h.start = [ref, start] {
                if (T* c = ref.Get()) start(*c);
            };
            return h;
        }
    };

    static constexpr float _sdkInitializationWaitTime = 7.0f;
    static constexpr const char* _environmentName = "Production";
    static constexpr int ServicesToInitialize = 6;

    // Tests put stand-ins for the advertisement and purchase controllers here; while these are
    // empty the start-up uses the game's own TvkAdController and TvkInAppPurchaseController.
    static inline std::function<ServiceHandle()> advertisementService;
    static inline std::function<ServiceHandle()> purchaseService;

    // The start-up of this run, set by the start-up when it adds the controller to the root;
    // absent before that and once its object is gone.
    static TvkSdkInitializationController* Current() { return _current.Get(); }
    static void SetCurrent(TvkSdkInitializationController* controller) { _current.Reset(controller); }

    engine::Event<> SdkInitializationCompleted;
    engine::Event<float> InitializationPercentageUpdated;
    bool IsInitialized() const { return _isInitialized; }

    // Starts the start-up; a second call is ignored.
    void Initialize();

    int InitializedServiceCount() const { return _numberOfInitializedServices; }

    std::string TypeName() const override { return "TvkSdkInitializationController"; }

private:
    engine::Routine StartupSequence();
    engine::Routine StartApplicationServices();
    void OnApplicationServicesInitialized();
    void OnApplicationServicesInitializationFailed(const std::string& errorMessage);
    engine::Routine CheckServiceDependenciesAndStartServices();
    void OnServiceInitialized(const std::string& serviceName);
    // Subscribes the report handler; a missing controller is logged and stays unreported.
    void SubscribeTo(const ServiceHandle& handle);
    // Starts a controller; a missing one is logged and counted as not started.
    static void StartService(const char* name, const ServiceHandle& handle);

    static ServiceHandle NotificationService();
    static ServiceHandle AnalyticsService();
    static ServiceHandle RemoteConfigService();
    static ServiceHandle ReviewService();
    static ServiceHandle Advertisements();
    static ServiceHandle Purchases();

    static inline engine::Ref<TvkSdkInitializationController> _current;

    bool _started = false;
    bool _isInitialized = false;
    int _numberOfServicesToInitialize = ServicesToInitialize;
    int _numberOfInitializedServices = 0;
    bool _endedByReports = false;
    float _remainingTime = 0.0f;
    engine::ConnectionList _reportConnections;
};

} // namespace varnok
