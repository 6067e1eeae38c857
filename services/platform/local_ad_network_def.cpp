/*
 * Builds the ad network's settings from the build settings, starting from the struct's defaults
 * and replacing each value whose key is present. Numbers out of range are pulled to the nearest
 * limit instead of being rejected.
 */
#include "services/platform/local_ad_network_def.h"

#include <algorithm>

#include "engine/build_settings.h"

namespace Varnel {

namespace {

// A value read from the settings is clamped, so 1.7 counts as 1 and -0.2 as 0; the fallback is
// returned as it is.
float Chance(const Engine::BuildSettings& settings, std::string_view key, float fallback) {
    if (!settings.HasKey(key)) return fallback;
    return std::clamp(static_cast<float>(settings.GetDouble(key, fallback)), 0.0f, 1.0f);
}

float Seconds(const Engine::BuildSettings& settings, std::string_view key, float fallback) {
    if (!settings.HasKey(key)) return fallback;
    return std::max(0.0f, static_cast<float>(settings.GetDouble(key, fallback)));
}

double Ecpm(const Engine::BuildSettings& settings, std::string_view key, double fallback) {
    if (!settings.HasKey(key)) return fallback;
    return std::max(0.0, settings.GetDouble(key, fallback));
}

}  // namespace

LocalAdNetworkDef LocalAdNetworkDef::FromBuildSettings(const Engine::BuildSettings& settings) {
    LocalAdNetworkDef def;
    def.fillRate = Chance(settings, "adsFillRate", def.fillRate);
    def.displayFailRate = Chance(settings, "adsDisplayFailRate", def.displayFailRate);
    def.loadDelaySeconds = Seconds(settings, "adsLoadDelaySeconds", def.loadDelaySeconds);
    def.initDelaySeconds = Seconds(settings, "adsInitDelaySeconds", def.initDelaySeconds);
    def.interstitialSeconds = Seconds(settings, "adsInterstitialSeconds", def.interstitialSeconds);
    def.rewardedSeconds = Seconds(settings, "adsRewardedSeconds", def.rewardedSeconds);
    // Seconds would let 0 through, and a shown banner books its next payment after this delay, so
    // the floor of one second keeps it from paying over and over without a pause.
    def.bannerRefreshSeconds =
        std::max(1.0f, Seconds(settings, "adsBannerRefreshSeconds", def.bannerRefreshSeconds));
    def.bannerEcpm = Ecpm(settings, "adsBannerEcpm", def.bannerEcpm);
    def.interstitialEcpm = Ecpm(settings, "adsInterstitialEcpm", def.interstitialEcpm);
    def.rewardedEcpm = Ecpm(settings, "adsRewardedEcpm", def.rewardedEcpm);
    if (settings.HasKey("adsNetworkName")) def.networkName = settings.GetString("adsNetworkName");
    if (settings.HasKey("adsCountryCode")) def.countryCode = settings.GetString("adsCountryCode");
    // Banner height, screen density, autoClose and seed are read from no key here and keep their
    // defaults unless the caller changes them.
    return def;
}

}  // namespace Varnel
