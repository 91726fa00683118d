#pragma once

#include "engine/Routine.h"
#include "services/remoteconfig/TvkRemoteConfigAdapterBase.h"

namespace varnok {

// Sets the defaults, fetches the server's values (always from the server) and activates
// them, unless the start-up has ended meanwhile.
class TvkRemoteConfigServiceAdapter : public TvkRemoteConfigAdapterBase {
public:
    TvkRemoteConfigServiceAdapter();
    ~TvkRemoteConfigServiceAdapter() override;

    std::string SDKKey() const override { return "RemoteConfig"; }
    void Initialize(const Defaults& defaults) override;
    void InitializeWithLocalValuesDueToExceedingInitializationTrials() override;
    std::string GetRemoteStringValue(const std::string& key) const override;
    bool GetRemoteBoolValue(const std::string& key) const override;
    int GetRemoteIntValue(const std::string& key) const override;
    float GetRemoteFloatValue(const std::string& key) const override;

private:
    // The service's default instance, taken when started.
    const platform::RemoteConfigService& Service() const;
    engine::Routine InitializeSequence(Defaults defaults);
    // The fetch's outcome; true when the fetched values are to be activated.
    bool FetchComplete(const platform::AsyncResult<platform::Done>& fetch);

    std::shared_ptr<platform::RemoteConfigService> _defaultInstance;
};

} // namespace varnok
