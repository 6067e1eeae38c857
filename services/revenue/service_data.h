#pragma once
// The services record: the ad switches, the server-clock mode and the running ad revenue with
// its milestones. Saved as JSON under "ServiceData" in the protected store; the custom parameters
// and the push action live only for the run.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytic_params.h"
#include "core/game_types.h"
#include "data/json_service.h"
#include "services/revenue/rev_ad_type.h"
#include "services/revenue/rev_milestone.h"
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
    std::optional<std::vector<RevMilestone>> ListRevMilestones;  // rebuilt at every start

    // Builds the cent milestones (the table's, else the five defaults) from the saved totals and
    // keeps the relay through which milestone events are pushed.
    void Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction);
    void InitRevMilestone(const AdjustAnalyticEventConfig* config);
    // One paid ad: adds to the totals (single precision, with the rounding carried over so that
    // many small payments keep their cents) and fires the cent milestones it reached. Revenue
    // that is negative, not finite or would make a total infinite is dropped with a line.
    void OnAdRevenue(AdsEnum adType, float revenue);

    // The kind's revenue minus its entry for milestone (the entry made as 0 when missing).
    float GetValueToSumRevAd(RevAdType adType, int milestone);
    void SetValueToSumRevAd(RevAdType adType, int milestone);  // entry = the kind's revenue
    std::map<int, float>& GetDictMilestoneAd(RevAdType adType);
    static std::string_view GetPrefixEvent(RevAdType adType);  // "rev_inter_", ...
    float GetRevAd(RevAdType adType) const;
    float GetRevFBPurchaseValueToSum();  // revenue since the last purchase event; moves the mark
    void SetDictEventParam(std::string_view eventName, CustomParamsFunc funcParams);

private:
    // A running total plus the part of the additions its float could not hold.
    struct Carry {
        float bannerAd = 0.0f, interAd = 0.0f, rewardAd = 0.0f, interNReward = 0.0f, totalAd = 0.0f;
    };
    static void Add(float& total, float& carry, float revenue);

    PushEventAction m_PushEventAction;
    std::vector<RevMilestone> m_ListSetup{{"rev_all_ad_1_cent", 0.01f},
                                          {"rev_all_ad_5_cent", 0.05f},
                                          {"rev_all_ad_10_cent", 0.10f},
                                          {"rev_all_ad_50_cent", 0.50f},
                                          {"rev_all_ad_100_cent", 1.00f}};
    Carry carry_;
};

void to_json(JsonDocument& json, const ServiceData& data);
void from_json(const JsonDocument& json, ServiceData& data);

}  // namespace Varnel
