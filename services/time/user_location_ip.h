#pragma once
// The player's country from a public IP-location service (a JSON object with "ipAddress",
// "countryCode", "countryName" and "region"), and the region table that tells whether the
// country follows European data-protection rules.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "services/time/user_location.h"

namespace Varnel {

class IJsonService;

class UserLocationIP final : public IUserLocation {
public:
    // host runs the request; host and json must outlive the module.
    UserLocationIP(Engine::Behaviour& routineHost, const IJsonService& jsoner,
                   std::string serviceUrl);

    void RequestInfo(std::function<void(bool)> callback) override;
    const CountryInfoIP& GetAddressInfo() const override { return m_Info; }
    std::string GetCountryName() const override { return m_Info.countryName; }
    std::string GetCountryCode() const override { return m_Info.countryCode; }
    std::string GetRegion() const override;
    bool IsRegionGDPR() const override { return GetRegion() == "gdpr"; }
    bool IsHasInfo() const override { return m_IsHasInfo; }

    // The region names in table order ("gdpr" first), each with its country codes and names.
    static const std::vector<std::pair<std::string, std::map<std::string, std::string>>>&
    COUNTRY_REGION_DB();

private:
    Engine::Routine IERequestInfo(std::function<void(bool)> callback);
    bool ReadInfo(const std::string& body);

    Engine::Behaviour& m_RoutineHost;
    const IJsonService& m_Jsoner;
    std::string serviceUrl_;
    CountryInfoIP m_Info;
    bool m_IsHasInfo = false;
};

}  // namespace Varnel
