#pragma once
// The services data asset: versions, A/B tests, ad and analytics switches, ids and addresses.
// Read from content as JSON; members that are absent keep their defaults.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/abtest/ab_test_config.h"
#include "services/abtest/remote_config_data.h"
#include "services/ads/ads_config.h"
#include "services/revenue/adjust_analytic_event_config.h"

namespace Varnel {

struct ServicesConfig {
    struct VersionConfig {
        std::string version = "1.0.0";
        std::string abTest = "AB_20220414";  // KeyName of the test active on this platform
    };
    struct PlatformConfig {
        std::string androidID;
        std::string iosID;
    };

    std::string name = "ServicesConfig";  // the asset's name, for the log
    int bundleVersion = 0;
    bool isVersionByPlatform = false;
    std::string platform = "android";
    VersionConfig versionAndroid;
    VersionConfig versionIOS;
    std::vector<ABTestConfig> abTestConfigs;
    bool IsTestNoAnalytic = false;
    bool IsNoAds = false;
    bool IsEditorAdsLoaded = false;
    std::vector<EcpmAdConfig> EcpmAds;
    std::vector<EcpmAdConfig> EcpmAdsWaterfall;
    AdsConfig ApplovinConfig;
    AmazonConfig amazonConfig;
    PlatformConfig adjustConfig;
    std::optional<AdjustAnalyticEventConfig> adjustEventConfig;
    std::optional<RemoteConfigData> remoteCustomEventFirebase;
    std::optional<std::vector<RemoteConfigData>> remoteConfigs;
    std::string emailSupport;
    std::string privacyPolicy;
    std::string firebaseSDKVersion;
    std::string GDPR_KEY = "Gdpr";

    const VersionConfig& GetPlatformVersion() const { return GetPlatformVersion(platform); }
    // versionIOS when platform reads "ios" in any letter case, else versionAndroid.
    const VersionConfig& GetPlatformVersion(std::string_view platformName) const;
    // With isVersionByPlatform: exactly the test named by the platform's version is active.
    void SetActiveAbByVersion();
    // EcpmAdsWaterfall; when empty, first filled with EcpmAds ordered by Ecpm, highest first.
    const std::vector<EcpmAdConfig>& GetEcpmAdsWaterfall();
    // remoteConfigs, created when missing, with remoteCustomEventFirebase appended once.
    const std::vector<RemoteConfigData>& GetRemoteConfigs();
};

}  // namespace Varnel
