/*
 * Keeps the running ad revenue, fires the milestones it reaches and converts the record to and
 * from JSON. A payment enters through OnAdRevenue, which updates the totals and then offers the
 * new grand total to each cent milestone. Every kind of milestone remembers the revenue at its
 * last report, so a report carries the difference since then. Init has to run after the saved
 * record is loaded, because the thresholds are computed from those remembered totals.
 */
#include "services/revenue/service_data.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "data/json_member_reader.h"
#include "engine/log.h"
#include "services/revenue/adjust_analytic_event_config.h"

namespace Varnel {

namespace {

// Maps keyed by numbers are JSON objects whose member names are the numbers as text.
template <class Key>
JsonDocument MapToJson(const std::map<Key, float>& map) {
    JsonDocument object = JsonDocument::object();
    for (const auto& [key, value] : map) {
        // Going through a JSON value makes dump() write the key as a JSON number. A float key is
        // widened to double first, and the digits written read back to the same float in
        // KeyFromName.
        JsonDocument keyText = key;
        object[keyText.dump()] = value;
    }
    return object;
}

// Member names of the maps are the numbers as JSON writes them.
template <class Key>
std::optional<Key> KeyFromName(std::string_view name) {
    // With exceptions turned off, unreadable text gives a discarded value, which is not a number
    // and is refused below.
    const JsonDocument key = JsonDocument::parse(name, nullptr, false);
    if (!key.is_number()) return std::nullopt;
    if constexpr (std::is_integral_v<Key>) {
        using Limits = std::numeric_limits<Key>;
        // Unsigned numbers are compared as uint64_t, since one above the int64_t range would
        // change value if read as signed. For an int key, 3000000000 exceeds 2147483647 and is
        // refused; 2.5 is refused by the integer test that follows.
        if (key.is_number_unsigned()) {
            if (key.get<uint64_t>() > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        } else if (!key.is_number_integer() || key.get<int64_t>() < Limits::min() ||
                   key.get<int64_t>() > Limits::max()) {
            return std::nullopt;
        }
    } else {
        const double value = key.get<double>();
        // A finite double can still be too large for the key type: 1e39 does not fit a float and
        // is refused before the conversion.
        if (!(std::abs(value) <= std::numeric_limits<Key>::max())) return std::nullopt;
    }
    return key.get<Key>();
}

}  // namespace

void ServiceData::Init(const AdjustAnalyticEventConfig* config, PushEventAction pushEventAction) {
    InitRevMilestone(config);
    m_PushEventAction = std::move(pushEventAction);
}

void ServiceData::InitRevMilestone(const AdjustAnalyticEventConfig* config) {
    // The defaults are used only for a null config; a table without matching rows gives an empty
    // list, and then no cent milestone fires. Assigning m_ListSetup copies it, so the defaults
    // stay unchanged for another start.
    ListRevMilestones = config ? config->GetListRevAllAdCentMilestone() : m_ListSetup;
    for (RevMilestone& milestone : *ListRevMilestones) {
        // try_emplace keeps a saved total and adds 0 for a step not seen before. A step of 0.05
        // last reported at 0.12 resumes at 0.15; a new one starts at 0.05.
        const auto [it, isNew] = dictMilestoneCentRev.try_emplace(milestone.step, 0.0f);
        milestone.InitRev(it->second);
    }
}

// Compensated (Kahan) summation: carry holds how much the rounded sum exceeds the exact one, and
// the next payment makes up for it. At total 16777216, adding 1 leaves the float unchanged and
// sets carry to -1; adding 1 again adds 2 and gives 16777218.
void ServiceData::Add(float& total, float& carry, float revenue) {
    const float corrected = revenue - carry;
    const float sum = total + corrected;
    // Must run before total is overwritten. In exact arithmetic this is zero, so simplifying it,
    // or letting the compiler reorder float math, would lose the correction.
    carry = (sum - total) - corrected;
    total = sum;
}

void ServiceData::OnAdRevenue(AdsEnum adType, float revenue) {
    // Checked before any total changes, so a dropped payment leaves the whole record as it was.
    // Zero is accepted.
    if (!std::isfinite(revenue) || revenue < 0.0f || !std::isfinite(revTotalAd + revenue)) {
        Engine::Debug::LogWarning(fmt::format("Ad revenue {} dropped: not a payment", revenue));
        return;
    }
    // The grand total takes every accepted payment; an ad type matched by none of the branches
    // below counts here alone.
    Add(revTotalAd, carry_.totalAd, revenue);
    if (adType == AdsEnum::BANNER_TOP || adType == AdsEnum::BANNER_BOTTOM) {
        Add(revBannerAd, carry_.bannerAd, revenue);
        Engine::Debug::Log(fmt::format("Rev Banner:{}", revBannerAd));
    } else if (adType == AdsEnum::INTERSTITIAL) {
        Add(revInterAd, carry_.interAd, revenue);
        // Interstitial and rewarded payments also feed a combined total, which has its own carry
        // because its rounding differs.
        Add(revInterNReward, carry_.interNReward, revenue);
        Engine::Debug::Log(fmt::format("Rev Inter:{}", revInterAd));
        Engine::Debug::Log(fmt::format("Rev Reward & Inter:{}", revInterNReward));
    } else if (adType == AdsEnum::REWARD) {
        Add(revRewardAd, carry_.rewardAd, revenue);
        Add(revInterNReward, carry_.interNReward, revenue);
        Engine::Debug::Log(fmt::format("Rev Reward:{}", revRewardAd));
        Engine::Debug::Log(fmt::format("Rev Reward & Inter:{}", revInterNReward));
    }
    Engine::Debug::Log(fmt::format("Total Rev:{}", revTotalAd));
    // Before InitRevMilestone has run there is no list: the totals still grow, but nothing fires.
    if (!ListRevMilestones) return;
    for (RevMilestone& milestone : *ListRevMilestones) {
        if (!milestone.IsEnoughRev(revTotalAd)) continue;
        // The difference is taken before the mark moves, and the mark moves before the push. With
        // step 0.05, a last report at 0.12 and a total of 0.16, the event carries 0.04, the mark
        // becomes 0.16 and the next threshold is 0.20.
        float& last = dictMilestoneCentRev[milestone.step];
        const float valueToSum = milestone.RaiseRev(revTotalAd, last);
        last = revTotalAd;
        // The action takes its parameters by non-const reference, so each milestone gets a fresh
        // empty set and additions made for one event do not reach the next.
        AnalyticParams none;
        if (m_PushEventAction) m_PushEventAction(milestone.eventName, valueToSum, none);
    }
}

// Returns the stored map itself, so the two ValueToSum methods below change the record through it.
std::map<int, float>& ServiceData::GetDictMilestoneAd(RevAdType adType) {
    switch (adType) {
        case RevAdType::BANNER:
            return dictMilestoneBanner;
        case RevAdType::INTER:
            return dictMilestoneInter;
        case RevAdType::REWARD:
            return dictMilestoneReward;
        case RevAdType::INTER_N_REWARD:
            break;
    }
    return dictMilestoneRewardNInter;
}

// These are the same prefixes that AdjustAnalyticEventConfig::GetListMilestone looks for in the
// table, so the two sets must change together.
std::string_view ServiceData::GetPrefixEvent(RevAdType adType) {
    switch (adType) {
        case RevAdType::BANNER:
            return "rev_banner_";
        case RevAdType::INTER:
            return "rev_inter_";
        case RevAdType::REWARD:
            return "rev_reward_";
        case RevAdType::INTER_N_REWARD:
            break;
    }
    return "rev_inter_n_reward_";
}

float ServiceData::GetRevAd(RevAdType adType) const {
    switch (adType) {
        case RevAdType::BANNER:
            return revBannerAd;
        case RevAdType::INTER:
            return revInterAd;
        case RevAdType::REWARD:
            return revRewardAd;
        case RevAdType::INTER_N_REWARD:
            break;
    }
    return revInterNReward;
}

// Leaves the mark of an existing entry in place: with revenue 0.30 and an entry of 0.12 it returns
// 0.18 on each call, until SetValueToSumRevAd moves the entry to 0.30.
float ServiceData::GetValueToSumRevAd(RevAdType adType, int milestone) {
    auto [it, isNew] = GetDictMilestoneAd(adType).try_emplace(milestone, 0.0f);
    return GetRevAd(adType) - it->second;
}

void ServiceData::SetValueToSumRevAd(RevAdType adType, int milestone) {
    GetDictMilestoneAd(adType)[milestone] = GetRevAd(adType);
}

// Reading also moves the mark, so call it once per purchase event; a second call with no revenue
// in between returns 0.
float ServiceData::GetRevFBPurchaseValueToSum() {
    const float valueToSum = revTotalAd - lastRevFBPurchase;
    lastRevFBPurchase = revTotalAd;
    return valueToSum;
}

void ServiceData::SetDictEventParam(std::string_view eventName, CustomParamsFunc funcParams) {
    // An empty function is ignored and does not remove an earlier one; a non-empty one replaces
    // the entry of the same name.
    if (!funcParams) return;
    if (!dictCustomParams) dictCustomParams.emplace();
    dictCustomParams->insert_or_assign(std::string(eventName), std::move(funcParams));
}

// Member names must match those in from_json. The rounding carries and the milestone list are not
// written; Init rebuilds the list from dictMilestoneCentRev.
void to_json(JsonDocument& json, const ServiceData& data) {
    json = JsonDocument::object();
    json["isNoAds"] = data.isNoAds;
    json["isNoAdsReward"] = data.isNoAdsReward;
    json["isInterFallbackForReward"] = data.isInterFallbackForReward;
    json["timeCheckType"] = static_cast<int>(data.timeCheckType);
    json["revTotalAd"] = data.revTotalAd;
    json["revInterAd"] = data.revInterAd;
    json["dictMilestoneInter"] = MapToJson(data.dictMilestoneInter);
    json["revRewardAd"] = data.revRewardAd;
    json["dictMilestoneReward"] = MapToJson(data.dictMilestoneReward);
    json["revBannerAd"] = data.revBannerAd;
    json["dictMilestoneBanner"] = MapToJson(data.dictMilestoneBanner);
    json["revInterNReward"] = data.revInterNReward;
    json["dictMilestoneRewardNInter"] = MapToJson(data.dictMilestoneRewardNInter);
    json["lastRevFBPurchase"] = data.lastRevFBPurchase;
    json["dictMilestoneCentRev"] = MapToJson(data.dictMilestoneCentRev);
}

void from_json(const JsonDocument& json, ServiceData& data) {
    // Thrown before any field of data is touched.
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &json);
    JsonReadLog log("ServiceData");
    const JsonMemberReader reader(json, log);
    reader.Read("isNoAds", data.isNoAds);
    reader.Read("isNoAdsReward", data.isNoAdsReward);
    reader.Read("isInterFallbackForReward", data.isInterFallbackForReward);
    // Starts from the current mode, so if the read leaves it alone the range check passes and the
    // mode stays.
    int checkType = static_cast<int>(data.timeCheckType);
    reader.Read("timeCheckType", checkType);
    // The number is checked as an int before the cast, with Mix taken as the highest mode; a new
    // mode placed after it would be refused here.
    if (checkType >= 0 && checkType <= static_cast<int>(TimeCheckType::Mix)) {
        data.timeCheckType = static_cast<TimeCheckType>(checkType);
    } else {
        log.BadMember("timeCheckType", "is not a clock mode; keeping its default");
    }
    reader.Read("revTotalAd", data.revTotalAd);
    reader.Read("revInterAd", data.revInterAd);
    reader.ReadMap("dictMilestoneInter", data.dictMilestoneInter, KeyFromName<int>, ReadFloatEntry);
    reader.Read("revRewardAd", data.revRewardAd);
    reader.ReadMap("dictMilestoneReward", data.dictMilestoneReward, KeyFromName<int>,
                   ReadFloatEntry);
    reader.Read("revBannerAd", data.revBannerAd);
    reader.ReadMap("dictMilestoneBanner", data.dictMilestoneBanner, KeyFromName<int>,
                   ReadFloatEntry);
    reader.Read("revInterNReward", data.revInterNReward);
    reader.ReadMap("dictMilestoneRewardNInter", data.dictMilestoneRewardNInter, KeyFromName<int>,
                   ReadFloatEntry);
    reader.Read("lastRevFBPurchase", data.lastRevFBPurchase);
    // The keys are milestone steps and are looked up by exact float value, so they are read back
    // as float rather than int.
    reader.ReadMap("dictMilestoneCentRev", data.dictMilestoneCentRev, KeyFromName<float>,
                   ReadFloatEntry);
}

}  // namespace Varnel
