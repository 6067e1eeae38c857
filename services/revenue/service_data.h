#pragma once
// The services record: the ad switches, the server-clock mode and the running ad revenue with
// its milestones. Saved as JSON under "ServiceData" in the protected store; the custom parameters
// and the push action live only for the run.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/analytic_params.h"
#include "data/json_service.h"
#include "services/revenue/rev_ad_type.h"
#include "services/time/time_check_type.h"

namespace Varnel {

struct AdjustAnalyticEventConfig;

using PushEventAction = std::function<void(std::string_view, float, AnalyticParams&)>;
using CustomParamsFunc = std::function<AnalyticParams()>;

class ServiceData {
public:
    bool isNoAds = false;
    bool isNoAdsReward = false;
    bool isInterFallbackForReward = false;
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    // Extra parameters per event name; not saved.
    std::optional<std::map<std::string, CustomParamsFunc, std::less<>>> dictCustomParams;
    float revTotalAd = 0.0f;  // US dollars
    float revInterAd = 0.0f;
    std::map<int, float> dictMilestoneInter;
    float revRewardAd = 0.0f;
    std::map<int, float> dictMilestoneReward;
    float revBannerAd = 0.0f;
    std::map<int, float> dictMilestoneBanner;
    float revInterNReward = 0.0f;
    std::map<int, float> dictMilestoneRewardNInter;
    float lastRevFBPurchase = 0.0f;
    std::map<float, float> dictMilestoneCentRev;

    // Keeps the relay through which milestone events are pushed.
    void Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction);

    // The kind's revenue minus its entry for milestone (the entry made as 0 when missing).
    float GetValueToSumRevAd(RevAdType adType, int milestone);
    void SetValueToSumRevAd(RevAdType adType, int milestone);  // entry = the kind's revenue
    std::map<int, float>& GetDictMilestoneAd(RevAdType adType);
    static std::string_view GetPrefixEvent(RevAdType adType);  // "rev_inter_", ...
    float GetRevAd(RevAdType adType) const;
    float GetRevFBPurchaseValueToSum();  // revenue since the last purchase event; moves the mark
    void SetDictEventParam(std::string_view eventName, CustomParamsFunc funcParams);

private:
    PushEventAction m_PushEventAction;
};

void to_json(JsonDocument& json, const ServiceData& data);
void from_json(const JsonDocument& json, ServiceData& data);

}  // namespace Varnel
