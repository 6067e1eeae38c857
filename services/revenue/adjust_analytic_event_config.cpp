/*
 * Loads the event table from spreadsheet rows and derives tokens and milestones from it. LoadData
 * fills listData, and the getters walk that list anew on every call, so their results follow the
 * latest load. Both milestone getters rest on GetListValueEvent, which reads numbers out of the
 * event names themselves.
 */
#include "services/revenue/adjust_analytic_event_config.h"

#include <optional>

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
        // Leaves the switch for the shared return below, so a value outside the enum also gets a
        // name.
        case RevAdType::INTER_N_REWARD:
            break;
    }
    return "INTER_N_REWARD";
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    // Blank text has no first character to keep, and substr would throw on npos. For "  TRUE "
    // first is 2 and the last kept index is 5, so 5 - 2 + 1 = 4 characters remain.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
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
        // The prefix may stand anywhere in the name. "rev_inter_n_reward_5" also contains
        // "rev_inter_", but what follows is "n_reward_5", which is not an int, so that row adds
        // nothing to the interstitial list.
        const size_t start = name.find(prefix);
        // An empty prefix would be found in every name, so it is refused and the result is an
        // empty list.
        if (prefix.empty() || start == std::string_view::npos) continue;
        std::string_view part = name.substr(start + prefix.size());
        if (!end.empty()) {
            // The search for end starts after the prefix: "rev_all_ad_5_cent" leaves "5_cent", the
            // end is found at 1, and "5" is parsed. A name without the end is skipped.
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
        // Assigning through the index creates the entry, so each of the four kinds is in the
        // result even when its list is empty.
        milestones[type] = GetListValueEvent(prefix, "");
        Engine::Debug::LogWarning(
            fmt::format("{}:{}", RevAdTypeName(type), fmt::join(milestones[type], ",")));
    }
    return milestones;
}

std::vector<RevMilestone> AdjustAnalyticEventConfig::GetListRevAllAdCentMilestone() const {
    std::vector<RevMilestone> milestones;
    for (const int cents : GetListValueEvent("rev_all_ad_", "_cent")) {
        // The event name is rebuilt from the parsed number, and the step is in dollars: 5 gives
        // "rev_all_ad_5_cent" with step 0.05.
        RevMilestone milestone(fmt::format("rev_all_ad_{0}_cent", cents),
                               static_cast<float>(cents) / 100.0f);
        Engine::Debug::Log(fmt::format("{0}:{1}", milestone.eventName, milestone.step));
        milestones.push_back(std::move(milestone));
    }
    return milestones;
}

void AdjustAnalyticEventConfig::LoadData(const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) return;
    const std::vector<std::string>& header = rows.front();
    const auto column = [&header](std::string_view name) -> std::optional<size_t> {
        for (size_t i = 0; i < header.size(); ++i) {
            // Headers are trimmed but compared with case, and the first match wins when a header
            // is repeated.
            if (Trimmed(header[i]) == name) return i;
        }
        return std::nullopt;
    };
    const auto adjustAndroid = column("Adjust Android");
    const auto adjustIos = column("Adjust iOS");
    const auto firebaseAndroid = column("Firebase Android");
    const auto firebaseIos = column("Firebase iOS");
    const auto revAndroid = column("Adjust in app revenue Android");
    const auto revIos = column("Adjust in app revenue iOS");
    // Cleared only after the empty-page test, so a failed or empty fetch passed as no rows keeps
    // the old table, while a page with just a header empties it.
    listData.clear();
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        const auto cell = [&row](std::optional<size_t> index) {
            // Covers both a missing column and a row shorter than the header: either reads as
            // empty text, which leaves a switch false.
            return index && *index < row.size() ? Trimmed(row[*index]) : std::string();
        };
        const std::string name = row.empty() ? std::string() : Trimmed(row.front());
        if (name.empty()) continue;
        Param param;
        param.gameEvent = name;
        param.android = {cell(adjustAndroid), cell(firebaseAndroid) == "TRUE",
                         cell(revAndroid) == "TRUE"};
        param.iOS = {cell(adjustIos), cell(firebaseIos) == "TRUE", cell(revIos) == "TRUE"};
        listData.push_back(std::move(param));
    }
}

}  // namespace Varnel
