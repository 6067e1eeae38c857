/*
 * Derives what the services need from the loaded settings: the platform's version entry, the
 * active test, the ad waterfall and the remote list, the last two built and kept inside the config
 * itself.
 */
#include "services/controller/services_config.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Varnel {

const ServicesConfig::VersionConfig& ServicesConfig::GetPlatformVersion(
    std::string_view platformName) const {
    std::string lower(platformName);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "ios" ? versionIOS : versionAndroid;
}

void ServicesConfig::SetActiveAbByVersion() {
    if (!isVersionByPlatform) return;
    const std::string& activeKey = GetPlatformVersion().abTest;
    for (auto& test : abTestConfigs) test.IsActive = test.KeyName == activeKey;
}

const std::vector<EcpmAdConfig>& ServicesConfig::GetEcpmAdsWaterfall() {
    // A list from content is used in its own order, and a derived one is not rebuilt when EcpmAds
    // changes.
    if (!EcpmAdsWaterfall.empty()) return EcpmAdsWaterfall;
    EcpmAdsWaterfall = EcpmAds;
    for (size_t i = 0; i < EcpmAdsWaterfall.size(); ++i) {
        for (size_t j = i + 1; j < EcpmAdsWaterfall.size(); ++j) {
            // Ecpm values 1, 3, 2 become 3, 1, 2 after the first pass and 3, 2, 1 after the
            // second.
            if (EcpmAdsWaterfall[i].Ecpm < EcpmAdsWaterfall[j].Ecpm) {
                std::swap(EcpmAdsWaterfall[i], EcpmAdsWaterfall[j]);
            }
        }
    }
    return EcpmAdsWaterfall;
}

const std::vector<RemoteConfigData>& ServicesConfig::GetRemoteConfigs() {
    if (!remoteConfigs) remoteConfigs.emplace();
    if (remoteCustomEventFirebase) {
        // An entry already listed under the same keyName wins, and repeated calls add nothing.
        const bool isListed =
            std::any_of(remoteConfigs->begin(), remoteConfigs->end(), [this](const auto& config) {
                return config.keyName == remoteCustomEventFirebase->keyName;
            });
        if (!isListed) remoteConfigs->push_back(*remoteCustomEventFirebase);
    }
    return *remoteConfigs;
}

}  // namespace Varnel
