// siegeworks-devcode: the developer panel's code of a UTC day, for testers. It reads the offset
// from the game's build settings (or SIEGEWORKS_CHEAT_PASSWORD_OFFSET) as the game does.

#include <chrono>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "devtools/one_time_password.h"
#include "engine/build_settings.h"
#include "engine/number_parse.h"
#include "engine/paths.h"

namespace {

// "2026-12-24" → that day's 00:00 UTC; nullopt for anything else.
std::optional<Engine::WallTime> ParseDay(const std::string& text) {
    // The fixed length and dash positions make the substr calls below stay inside the text. They
    // also refuse short forms: "2026-1-5" has 8 characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = Engine::ParseInt(std::string_view(text).substr(0, 4));
    const std::optional<int> month = Engine::ParseInt(std::string_view(text).substr(5, 2));
    const std::optional<int> dayOfMonth = Engine::ParseInt(std::string_view(text).substr(8, 2));
    // Values below 1 are refused before the casts to unsigned, where a negative number would turn
    // into a huge one.
    if (!year || !month || !dayOfMonth || *month < 1 || *dayOfMonth < 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*dayOfMonth))};
    // Catches days the calendar lacks, such as 2026-02-30, or 02-29 outside a leap year.
    if (!date.ok()) return std::nullopt;
    return Engine::WallTime(std::chrono::sys_days(date));
}

}  // namespace

// Prints only the code to stdout and puts its own error messages on stderr, so a script can
// capture the result. Returns 0 on success, 1 for an unusable offset and 2 for a bad date.
int main(int argc, char** argv) {
    CLI::App app{"Prints the developer panel's code of a UTC day (today by default).",
                 "siegeworks-devcode"};
    std::string day;
    std::string contentDir = Engine::DefaultContentDir().string();
    app.add_option("--date", day, "the UTC day, YYYY-MM-DD");
    app.add_option("--content-dir", contentDir, "the game's content folder");
    // Returns from main by itself on --help or a bad option, so the options must be declared
    // before it. An option not given leaves its variable at the default set above.
    CLI11_PARSE(app, argc, argv);

    Engine::WallTime when = std::chrono::system_clock::now();
    if (!day.empty()) {
        const std::optional<Engine::WallTime> parsed = ParseDay(day);
        if (!parsed) {
            std::fprintf(stderr, "siegeworks-devcode: --date takes YYYY-MM-DD, not \"%s\"\n",
                         day.c_str());
            return 2;
        }
        // Midnight is enough, as the code depends on the day and not on the hour.
        when = *parsed;
    }
    const auto settings = Engine::BuildSettings::Load(std::filesystem::path(contentDir) /
                                                      Engine::BuildSettings::kContentPath);
    const std::optional<int64_t> offset =
        Engine::ParseInt64(settings.GetString(VarnelModules::kPasswordOffsetSetting));
    // Without a readable offset the tool stops and does not assume 0, which would print a code for
    // a different seed.
    if (!offset) {
        std::fprintf(stderr, "siegeworks-devcode: the build settings' %s is not a whole number\n",
                     std::string(VarnelModules::kPasswordOffsetSetting).c_str());
        return 1;
    }
    std::printf("%s\n", VarnelModules::OneTimePassword(when, *offset).c_str());
    return 0;
}
