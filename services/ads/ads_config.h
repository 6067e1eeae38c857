#pragma once
// The ad-unit records of the services configuration.

#include <string>

namespace Varnel {

struct AdsPlatformConfig {
    std::string appID;  // the SDK key
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

struct AmazonConfig {  // passed to the mediation start-up, not used by it
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

struct EcpmAdConfig {
    AdsConfig Config;
    double Ecpm = 0.0;  // expected eCPM of that ad service
};

}  // namespace Varnel
