#pragma once
// The services settings as content: settings/services.json (ids, switches, A/B tests) and the
// attribution event table, a CSV page it names. Members that are absent keep their defaults;
// each bad member or unreadable file logs one line naming the file and the member.

#include <filesystem>
#include <string_view>

#include "services/controller/services_config.h"

namespace Varnel {

struct ServicesConfigFile {
    static constexpr std::string_view kContentPath = "settings/services.json";  // under content/
    static constexpr std::string_view kEventTableKey = "adjustEventTable";      // its CSV page

    // contentDir/settings/services.json; a missing file gives the defaults (logged).
    static ServicesConfig Load(const std::filesystem::path& contentDir);
    // The settings text; `file` names it in log lines, contentDir resolves the event table.
    static ServicesConfig Parse(std::string_view json, const std::filesystem::path& file,
                                const std::filesystem::path& contentDir);
    // The event table page, read as LoadData reads a spreadsheet; nullopt (logged) on failure.
    static std::optional<AdjustAnalyticEventConfig> LoadEventTable(
        const std::filesystem::path& page);
};

}  // namespace Varnel
