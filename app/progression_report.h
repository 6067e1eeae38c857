#pragma once
// The designers' progression report of an autoplay run: levels.csv (a row per won level) and
// timeline.csv (a row per game minute) in a folder of their own, each row written and flushed as
// the run goes, so a run that is killed leaves whole rows.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct AutoplayLevel;

inline constexpr std::string_view kLevelsFile = "levels.csv";
inline constexpr std::string_view kTimelineFile = "timeline.csv";

class ProgressionReport {
public:
    // Creates the folder and both files with their headers. An existing folder is refused unless
    // `force`, which writes the files anew; the error says what is wrong.
    static std::unique_ptr<ProgressionReport> Open(const std::filesystem::path& folder, bool force,
                                                   std::string& error);

    // False once a row could not be written (a full disk); the error says which file.
    bool AddLevel(const AutoplayLevel& level);
    bool AddMinute(int64_t minute);  // the game as it stands
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Error() const { return error_; }

    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, FileClose>;
    ProgressionReport(std::filesystem::path folder, File levels, File timeline);  // use Open

private:
    bool WriteRow(std::FILE* file, std::string_view name, const std::string& row);

    std::filesystem::path folder_;
    File levels_;
    File timeline_;
    std::string error_;
};
