#pragma once
// What the services controller is given by the program that runs it: the platform store, the
// build settings it reads, and the stand-ins for outside services that a desktop run lacks.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/security_prefs.h"
#include "engine/build_settings.h"
#include "engine/stored_settings.h"
#include "services/controller/local_sdk.h"
#include "services/platform/local_ad_network_def.h"

namespace Varnel {

class IAdsService;
class IAnalyticEvent;
class IAnalyticABTestService;
class IDataService;
struct ServicesConfig;

// Starts the ad service; afterInit(true) once it can load ads (may be called later, or never).
using AdsStarter = std::function<std::unique_ptr<IAdsService>(const ServicesConfig& config,
                                                              std::function<void(bool)> afterInit)>;
using AnalyticsFactory = std::function<std::vector<std::unique_ptr<IAnalyticEvent>>()>;
using AbTestFactory = std::function<std::unique_ptr<IAnalyticABTestService>(IDataService& data)>;

struct ServicesDef {
    static constexpr std::string_view SERVER_URL_SETTING = "serverUrl";
    static constexpr std::string_view LOCATION_URL_SETTING = "ipLocationUrl";

    Engine::StoredSettings* store = nullptr;  // must outlive the controller
    SecurityPrefsDef security;
    std::string defaultServerUrl;  // the time endpoint used while none is stored
    std::string locationUrl;       // the IP-location service
    LocalSdkDef firebase;
    LocalSdkDef facebook;
    // The editor's stand-ins (AdsMock with the configured fill, the logging analytics backend)
    // instead of the mediation module and the SDK backends over the desktop layers.
    bool isEditor = true;
    LocalAdNetworkDef adNetwork;           // the desktop ad network, outside the editor
    std::filesystem::path eventLogFolder;  // where the event log is kept; empty: not kept
    AdsStarter startAds;                   // a test's own ad service; wins over adNetwork
    AnalyticsFactory createAnalytics;      // empty: the logging backend
    AbTestFactory createAbTest;            // empty: no A/B-test service

    // Store plus the security, address, SDK and ad-network settings of the build settings.
    static ServicesDef FromBuildSettings(const Engine::BuildSettings& settings,
                                         Engine::StoredSettings& store);
};

}  // namespace Varnel
