#include "services/ads/TvkMediationSdkInitializeInformation.h"

#include "platform/JsonFields.h"

namespace varnok {

namespace {
TvkMediationPlatformInitializationInfo ReadPlatform(const platform::JsonFields& f) {
    TvkMediationPlatformInitializationInfo info;
    info.PrivacyPolicyUrl = f.String("PrivacyPolicyUrl", "");
    info.AppId = f.String("AppId", "");
    info.BannerId = f.String("BannerId", "");
    info.InterstitialId = f.String("InterstitialId", "");
    info.RewardedId = f.String("RewardedId", "");
    info.OfferwallId = f.String("OfferwallId", "");
    return info;
}
} // namespace

TvkMediationSdkInitializeInformation TvkMediationSdkInitializeInformation::FromJson(const nlohmann::json& json,
                                                                                   const std::string& source) {
    platform::JsonFields f(json, source);
    TvkMediationSdkInitializeInformation info;
    info.NetworkSdkKey = f.String("NetworkSdkKey", "");
    info.NetworkAppId = f.String("NetworkAppId", "");
    info.IOSInitializationInfo = ReadPlatform(f.Object("IOSInitializationInfo"));
    info.AndroidInitializationInfo = ReadPlatform(f.Object("AndroidInitializationInfo"));
    platform::JsonFields consent = f.Object("Consent");
    info.Consent.UserConsent = consent.RequiredString("UserConsent");
    info.Consent.SubjectToGdpr = consent.RequiredString("SubjectToGdpr");
    info.Consent.SubjectToCcpa = consent.RequiredString("SubjectToCcpa");
    info.Consent.UserIsChild = consent.RequiredString("UserIsChild");
    return info;
}

} // namespace varnok
