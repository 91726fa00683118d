#pragma once

#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "platform/RemoteConfigService.h"

#include <map>
#include <string>

namespace varnok {

// Talks to one remote-configuration service. Lives as long as the controller that made it;
// its waits on the service end with it.
class TvkRemoteConfigAdapterBase : public engine::Lifetime {
public:
    using RemoteValue = platform::RemoteConfigService::DefaultValue;
    using Defaults = std::map<std::string, RemoteValue>;

    // True when the remote values are active.
    engine::Event<bool> InitializationCompleted;
    engine::Event<> FailedToInitialize;

    virtual std::string SDKKey() const = 0;
    virtual void Initialize(const Defaults& defaults) = 0;
    virtual void InitializeWithLocalValuesDueToExceedingInitializationTrials() = 0;
    virtual std::string GetRemoteStringValue(const std::string& key) const = 0;
    virtual bool GetRemoteBoolValue(const std::string& key) const = 0;
    virtual int GetRemoteIntValue(const std::string& key) const = 0;
    virtual float GetRemoteFloatValue(const std::string& key) const = 0;

protected:
    void InvokeInitializationCompleted(bool withRemoteValues) { InitializationCompleted.Raise(withRemoteValues); }
    void InvokeFailedToInitialize() { FailedToInitialize.Raise(); }
};

} // namespace varnok
