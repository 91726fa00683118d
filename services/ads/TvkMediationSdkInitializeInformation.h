#pragma once

#include "engine/DataNode.h"
#include "services/ads/TvkAdAdapterBase.h"

#include <nlohmann/json.hpp>
#include <string>

namespace varnok {

// The mediation service's ids of one mobile platform.
struct TvkMediationPlatformInitializationInfo {
    std::string PrivacyPolicyUrl;
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedId;
    std::string OfferwallId;
};

// The player's privacy answers handed to the mediation service, as the texts it expects.
struct TvkMediationConsentInformation {
    std::string UserConsent;
    std::string SubjectToGdpr;
    std::string SubjectToCcpa;
    std::string UserIsChild;
};

// What the mediation adapter is started with; scene data of the advertisement controller.
struct TvkMediationSdkInitializeInformation : TvkAdAdapterBase::SdkInitializeInformationBase {
    TvkMediationPlatformInitializationInfo IOSInitializationInfo;
    TvkMediationPlatformInitializationInfo AndroidInitializationInfo;
    TvkMediationPlatformInitializationInfo InitializationInfo;
    TvkMediationConsentInformation Consent;

    // The game runs as its Android build.
    void SetInfo() { InitializationInfo = AndroidInitializationInfo; }

    // Throws engine::ResourceError naming the source and the member.
    static TvkMediationSdkInitializeInformation FromJson(const engine::DataNode& node);
};

} // namespace varnok
