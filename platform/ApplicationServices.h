#pragma once

#include "platform/AsyncResult.h"
#include "platform/ServiceSlot.h"

#include <string>

namespace platform {

struct InitializationOptions {
    std::string environmentName;
    InitializationOptions& SetEnvironmentName(std::string name) {
        environmentName = std::move(name);
        return *this;
    }
};

// The platform's application services, which the store needs before it can start.
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;
    // Completes, or fails with the reason as its error.
    virtual AsyncResult<Done> InitializeAsync(const InitializationOptions& options) = 0;

    static ApplicationServices& Current();
    static void SetCurrent(std::shared_ptr<ApplicationServices> services);
};

// Stand-in: answers after a number of frames, successfully unless told to fail.
class StandInApplicationServices : public ApplicationServices {
public:
    struct Script {
        int frames = 1;
        bool fail = false;
        std::string error = "Application services are not reachable.";
    };
    Script script;

    AsyncResult<Done> InitializeAsync(const InitializationOptions& options) override;

    const std::string& LastEnvironmentName() const { return _lastEnvironment; }
    int InitializationCount() const { return _count; }

private:
    std::string _lastEnvironment;
    int _count = 0;
};

} // namespace platform
