/*
 * Turns a blank-separated text of thresholds into a list of integers and looks up a step's
 * threshold in it. The sheet import fills the text through the bindings at the end; ApplyData must
 * then run before AlliesKilledByLevel can see it, as the lookup reads just the parsed list.
 */
#include "config/progress_reward_config.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/number_parse.h"

namespace Varnel {

int ProgressRewardConfig::AlliesKilledByLevel(int level) const {
    if (AlliesKilled.empty()) {
        Engine::Debug::LogError(fmt::format("{}: AlliesKilled is empty", name));
        return std::numeric_limits<int>::max();
    }
    // The empty case has returned by now, so last is at least 0 and the clamp range is valid. With
    // {5, 12, 20}, level 7 gives 20 and level -1 gives 5.
    const int last = static_cast<int>(AlliesKilled.size()) - 1;
    return AlliesKilled[std::clamp(level, 0, last)];
}

bool ProgressRewardConfig::ApplyData() {
    std::vector<int> thresholds;
    bool allParsed = true;
    const std::string_view text = AlliesKilledString;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos) break;
        // find_first_of gives npos for a token that runs to the end; min turns that into the
        // text's size.
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        const std::string_view token = text.substr(start, end - start);
        if (const auto value = Engine::ParseInt(token)) {
            thresholds.push_back(*value);
        } else {
            Engine::Debug::LogError(
                fmt::format("{}: AlliesKilledString token \"{}\" is no integer", name, token));
            allParsed = false;
        }
        pos = end;
    }
    // Replaces the old list even after a bad token: "5 x 12" leaves {5, 12} and returns false,
    // while a blank text leaves an empty list and returns true.
    AlliesKilled = std::move(thresholds);
    return allParsed;
}

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::ProgressRewardConfig>>
VarnelModules::RowFields<Varnel::ProgressRewardConfig>() {
    using Varnel::ProgressRewardConfig;
    static const std::vector<FieldBinding<ProgressRewardConfig>> fields = {
        Bind<ProgressRewardConfig>("AlliesKilledString", &ProgressRewardConfig::AlliesKilledString),
        // Derived from AlliesKilledString by ApplyData.
        Optional(Bind<ProgressRewardConfig>("AlliesKilled", &ProgressRewardConfig::AlliesKilled)),
        Bind<ProgressRewardConfig>("rewardAmount", &ProgressRewardConfig::rewardAmount),
        Bind<ProgressRewardConfig>("watchAdsRewardAmount",
                                   &ProgressRewardConfig::watchAdsRewardAmount),
    };
    return fields;
}
