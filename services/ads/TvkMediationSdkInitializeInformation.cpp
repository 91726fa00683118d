/*
 * Reads the mediation settings from a scene data node into a plain value. The two platforms share
 * one reader and differ only in the object they are read from. Ids that are absent fall back to a
 * default, while the consent entries are read without one.
 */
#include "services/ads/TvkMediationSdkInitializeInformation.h"

namespace varnok {

namespace {
TvkMediationPlatformInitializationInfo ReadPlatform(const engine::DataNode& f) {
    TvkMediationPlatformInitializationInfo info;
    info.PrivacyPolicyUrl = f.StringOr("PrivacyPolicyUrl", "");
    info.AppId = f.StringOr("AppId", "");
    info.BannerId = f.StringOr("BannerId", "");
    info.InterstitialId = f.StringOr("InterstitialId", "");
    info.RewardedId = f.StringOr("RewardedId", "");
    info.OfferwallId = f.StringOr("OfferwallId", "");
    return info;
}
} // namespace

TvkMediationSdkInitializeInformation TvkMediationSdkInitializeInformation::FromJson(const engine::DataNode& node) {
    const engine::DataNode& f = node.ExpectObject();
    TvkMediationSdkInitializeInformation info;
    info.NetworkSdkKey = f.StringOr("NetworkSdkKey", "");
    info.NetworkAppId = f.StringOr("NetworkAppId", "");
    info.IOSInitializationInfo = ReadPlatform(f.ObjectOf("IOSInitializationInfo"));
    info.AndroidInitializationInfo = ReadPlatform(f.ObjectOf("AndroidInitializationInfo"));
    // Kept in a local so that the node lasts through the four reads below; the platform nodes
    // above are used within a single call.
    const engine::DataNode consent = f.ObjectOf("Consent");
    info.Consent.UserConsent = consent.StringOf("UserConsent");
    info.Consent.SubjectToGdpr = consent.StringOf("SubjectToGdpr");
    info.Consent.SubjectToCcpa = consent.StringOf("SubjectToCcpa");
    info.Consent.UserIsChild = consent.StringOf("UserIsChild");
    return info;
}

} // namespace varnok
