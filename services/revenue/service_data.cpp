#include "services/revenue/service_data.h"

#include <string>

namespace Varnel {

namespace {

// Maps keyed by numbers are JSON objects whose member names are the numbers as text.
template <class Key>
JsonDocument MapToJson(const std::map<Key, float>& map) {
    JsonDocument object = JsonDocument::object();
    for (const auto& [key, value] : map) {
        JsonDocument keyText = key;
        object[keyText.dump()] = value;
    }
    return object;
}

template <class Key>
void MapFromJson(const JsonDocument& json, std::string_view name, std::map<Key, float>& map) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_object()) return;
    for (const auto& [keyText, value] : it->items()) {
        if (!value.is_number()) continue;
        const JsonDocument key = JsonDocument::parse(keyText, nullptr, false);
        if (key.is_number()) map[key.template get<Key>()] = value.template get<float>();
    }
}

template <class T>
void Read(const JsonDocument& json, std::string_view name, T& field) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

void ServiceData::Init(const AdjustAnalyticEventConfig*, PushEventAction pushEventAction) {
    m_PushEventAction = std::move(pushEventAction);
}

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

float ServiceData::GetValueToSumRevAd(RevAdType adType, int milestone) {
    auto [it, isNew] = GetDictMilestoneAd(adType).try_emplace(milestone, 0.0f);
    return GetRevAd(adType) - it->second;
}

void ServiceData::SetValueToSumRevAd(RevAdType adType, int milestone) {
    GetDictMilestoneAd(adType)[milestone] = GetRevAd(adType);
}

float ServiceData::GetRevFBPurchaseValueToSum() {
    const float valueToSum = revTotalAd - lastRevFBPurchase;
    lastRevFBPurchase = revTotalAd;
    return valueToSum;
}

void ServiceData::SetDictEventParam(std::string_view eventName, CustomParamsFunc funcParams) {
    if (!funcParams) return;
    if (!dictCustomParams) dictCustomParams.emplace();
    dictCustomParams->insert_or_assign(std::string(eventName), std::move(funcParams));
}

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
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &json);
    Read(json, "isNoAds", data.isNoAds);
    Read(json, "isNoAdsReward", data.isNoAdsReward);
    Read(json, "isInterFallbackForReward", data.isInterFallbackForReward);
    int checkType = static_cast<int>(data.timeCheckType);
    Read(json, "timeCheckType", checkType);
    if (checkType >= 0 && checkType <= static_cast<int>(TimeCheckType::Mix)) {
        data.timeCheckType = static_cast<TimeCheckType>(checkType);
    }
    Read(json, "revTotalAd", data.revTotalAd);
    Read(json, "revInterAd", data.revInterAd);
    MapFromJson(json, "dictMilestoneInter", data.dictMilestoneInter);
    Read(json, "revRewardAd", data.revRewardAd);
    MapFromJson(json, "dictMilestoneReward", data.dictMilestoneReward);
    Read(json, "revBannerAd", data.revBannerAd);
    MapFromJson(json, "dictMilestoneBanner", data.dictMilestoneBanner);
    Read(json, "revInterNReward", data.revInterNReward);
    MapFromJson(json, "dictMilestoneRewardNInter", data.dictMilestoneRewardNInter);
    Read(json, "lastRevFBPurchase", data.lastRevFBPurchase);
    MapFromJson(json, "dictMilestoneCentRev", data.dictMilestoneCentRev);
}

}  // namespace Varnel
