#pragma once
// The designer-readable log of what each analytics SDK would send: one row per event with its
// backend, name, value, typed parameters, game time and UTC wall time, in an SQLite table
// (events.db beside the stored settings). Rows wait in memory and are written by Flush(), one
// transaction a call (the services flush at most once a frame), so a killed process leaves the
// rows of every finished flush whole and none of an unfinished one. Beyond the row limit the
// oldest rows go first. The layout is in docs/analytics.md.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytic_params.h"

namespace Varnel {

struct EventLogRow {
    int64_t id = 0;       // set when read back: the order of writing
    std::string backend;  // "firebase", "facebook", "adjust", ...
    std::string name;
    double value = 0.0;
    AnalyticParams params;
    double gameTime = 0.0;  // scaled game seconds since start
    std::string wallTime;   // UTC, "2026-12-24T01:02:03Z"
};

struct EventLogQuery {
    size_t tail = 50;     // the newest rows; 0: all
    std::string name;     // empty: any
    std::string backend;  // empty: any
};

class EventLog {
public:
    static constexpr std::string_view kFileName = "events.db";
    static constexpr size_t kDefaultRowLimit = 100000;

    // Opens or creates dataDirectory/events.db. A file that cannot be opened (or whose table
    // has another shape) leaves the log counting rows in memory only, logged once.
    explicit EventLog(const std::filesystem::path& dataDirectory,
                      size_t rowLimit = kDefaultRowLimit);
    ~EventLog();  // flushes what waits
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Append(EventLogRow row);  // kept until the next Flush
    // Writes the waiting rows in one transaction and drops the oldest beyond the limit. False
    // when nothing could be written (the rows are then dropped, logged once). With less than
    // Engine::kSaveReserveBytes free on the disk the log is dropped first.
    bool Flush();
    // Closes the log and deletes its files for the rest of the run, with one warning naming why;
    // later rows are counted in memory only. True when it freed any space.
    bool Drop(std::string_view why);
    size_t PendingCount() const { return pending_.size(); }
    bool IsPersistent() const;
    const std::filesystem::path& File() const { return file_; }

    // The rows of dataDirectory's log that match, oldest first; nullopt with error set when
    // there is no readable log.
    static std::optional<std::vector<EventLogRow>> Read(const std::filesystem::path& dataDirectory,
                                                        const EventLogQuery& query,
                                                        std::string& error);

    // "int", "double", ... : the type a parameter value is sent as.
    static std::string_view TypeName(const AnalyticValue& value);
    // The parameters as the table stores them: [{"name":..,"type":..,"value":..}, ...].
    static std::string ParamsToJson(const AnalyticParams& params);

private:
    class Database;

    std::filesystem::path file_;
    size_t rowLimit_;
    std::unique_ptr<Database> db_;
    std::vector<EventLogRow> pending_;
    bool failureLogged_ = false;
};

}  // namespace Varnel
