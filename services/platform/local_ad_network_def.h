#pragma once
// The run settings of the desktop ad network: fill, delays, failures and the money an impression
// pays. Read from the build settings, so an environment variable changes them for one run
// (SIEGEWORKS_ADS_FILL_RATE=0 makes every load fail).

#include <cstdint>
#include <string>

namespace Engine {
class BuildSettings;
}

namespace Varnel {

struct LocalAdNetworkDef {
    float fillRate = 1.0f;               // chance that a load fills, 0..1
    float loadDelaySeconds = 1.0f;       // real seconds from a load request to its answer
    float displayFailRate = 0.0f;        // chance that a show fails to display, 0..1
    float initDelaySeconds = 0.0f;       // real seconds until the SDK reports its start
    float interstitialSeconds = 5.0f;    // countdown before the close button, real seconds
    float rewardedSeconds = 15.0f;       // the countdown a reward needs, real seconds
    float bannerRefreshSeconds = 30.0f;  // a shown banner pays once per refresh
    double bannerEcpm = 0.4;             // US dollars per thousand impressions
    double interstitialEcpm = 9.0;
    double rewardedEcpm = 14.0;
    std::string networkName = "Siegeworks House Ads";
    std::string countryCode = "US";
    float bannerHeightDp = 50.0f;  // the adaptive banner height, density-independent
    // Pixels per density-independent unit; 0: a phone 411 units wide, scaled as the interface.
    float screenDensity = 0.0f;
    // Headless runs: a show ends by itself when its countdown is over. The window instead waits
    // for the player's close.
    bool autoClose = true;
    uint32_t seed = 1;  // of the network's own generator, so fill never moves the game's draws

    // The "ads..." keys of the build settings; absent keys keep the defaults above.
    static LocalAdNetworkDef FromBuildSettings(const Engine::BuildSettings& settings);
};

}  // namespace Varnel
