#include "services/revenue/adjust_analytic_event_config.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/number_parse.h"

namespace Varnel {

namespace {

std::string_view RevAdTypeName(RevAdType type) {
    switch (type) {
        case RevAdType::BANNER:
            return "BANNER";
        case RevAdType::INTER:
            return "INTER";
        case RevAdType::REWARD:
            return "REWARD";
        case RevAdType::INTER_N_REWARD:
            break;
    }
    return "INTER_N_REWARD";
}

}  // namespace

std::map<std::string, std::string, std::less<>> AdjustAnalyticEventConfig::GetDictEvent() const {
    std::map<std::string, std::string, std::less<>> dict;
    for (const auto& row : listData) {
        if (!row.gameEvent.empty() && !row.android.adjustEventId.empty()) {
            dict.insert_or_assign(row.gameEvent, row.android.adjustEventId);
        }
    }
    return dict;
}

std::vector<int> AdjustAnalyticEventConfig::GetListValueEvent(std::string_view prefix,
                                                              std::string_view end) const {
    std::vector<int> values;
    for (const auto& row : listData) {
        const std::string_view name = row.gameEvent;
        const size_t start = name.find(prefix);
        if (prefix.empty() || start == std::string_view::npos) continue;
        std::string_view part = name.substr(start + prefix.size());
        if (!end.empty()) {
            const size_t stop = part.find(end);
            if (stop == std::string_view::npos) continue;
            part = part.substr(0, stop);
        }
        if (const auto value = Engine::ParseInt(part)) values.push_back(*value);
    }
    return values;
}

std::map<RevAdType, std::vector<int>> AdjustAnalyticEventConfig::GetListMilestone() const {
    const std::pair<RevAdType, std::string_view> prefixes[] = {
        {RevAdType::INTER, "rev_inter_"},
        {RevAdType::BANNER, "rev_banner_"},
        {RevAdType::REWARD, "rev_reward_"},
        {RevAdType::INTER_N_REWARD, "rev_inter_n_reward_"},
    };
    std::map<RevAdType, std::vector<int>> milestones;
    for (const auto& [type, prefix] : prefixes) {
        milestones[type] = GetListValueEvent(prefix, "");
        Engine::Debug::LogWarning(
            fmt::format("{}:{}", RevAdTypeName(type), fmt::join(milestones[type], ",")));
    }
    return milestones;
}

}  // namespace Varnel
