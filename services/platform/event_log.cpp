/*
 * Keeps analytics events in an SQLite table and reads them back. Rows gather in a vector until a
 * flush hands the batch to the nested Database, which inserts them and trims old ones through
 * statements prepared at opening. A null database pointer means that nothing is kept, because
 * opening failed or the log was dropped; flushes then just discard their rows. Reading is static
 * and separate: it opens its own read-only connection and rebuilds typed parameters from the JSON
 * that the writing side produced.
 */
#include "services/platform/event_log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/disk_space.h"
#include "engine/log.h"
#include "engine/sqlite_statement.h"

namespace Varnel {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY,"
    " backend TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " value REAL NOT NULL,"
    " params TEXT NOT NULL,"
    " game_time REAL NOT NULL,"
    " wall_time TEXT NOT NULL"
    ") STRICT";
constexpr const char* kInsert =
    "INSERT INTO events (backend, name, value, params, game_time, wall_time)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
// Counts back from the newest id: with 100250 as the newest and a limit of 100000, ids up to 250
// go. On an empty table MAX is NULL, the comparison is never true and nothing is deleted.
constexpr const char* kTrim = "DELETE FROM events WHERE id <= (SELECT MAX(id) FROM events) - ?1";
// The inner query takes the newest matching rows, which needs descending order; the outer one
// turns them back to oldest first.
constexpr const char* kSelect =
    "SELECT id, backend, name, value, params, game_time, wall_time FROM ("
    " SELECT * FROM events WHERE (?1 = '' OR name = ?1) AND (?2 = '' OR backend = ?2)"
    " ORDER BY id DESC LIMIT ?3) ORDER BY id";

// JSON does not tell int from long or float from double, so the stored type name picks the
// alternative. A value that does not fit its type name is kept as text: type "bool" with the
// number 3 gives the string "3".
AnalyticValue ValueFromJson(std::string_view type, const nlohmann::json& value) {
    if (type == "bool" && value.is_boolean()) return value.get<bool>();
    if (type == "int" && value.is_number_integer()) return value.get<int>();
    if (type == "long" && value.is_number_integer()) return value.get<int64_t>();
    if (type == "float" && value.is_number()) return value.get<float>();
    if (type == "double" && value.is_number()) return value.get<double>();
    return value.is_string() ? value.get<std::string>() : value.dump();
}

AnalyticParams ParamsFromJson(std::string_view text) {
    AnalyticParams params;
    // With exceptions off, malformed text parses to a discarded value, which is no array, so the
    // row is still returned, with empty parameters.
    const nlohmann::json array = nlohmann::json::parse(text, nullptr, false);
    if (!array.is_array()) return params;
    for (const auto& entry : array) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const std::string type = entry.value("type", "string");
        params.insert_or_assign(entry["name"].get<std::string>(),
                                ValueFromJson(type, entry.value("value", nlohmann::json())));
    }
    return params;
}

}  // namespace

class EventLog::Database {
public:
    // Null with error set when the file cannot serve as the log.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, bool create,
                                          std::string& error) {
        sqlite3* raw = nullptr;
        const int flags =
            create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails, so it gets its owner before
        // the code is checked and is closed on the error path too.
        auto db = std::make_unique<Database>(Engine::SqliteConnection(raw));
        if (code != SQLITE_OK) {
            error = sqlite3_errstr(code);
            return nullptr;
        }
        // Waits up to 2000 milliseconds for another connection's lock instead of failing at once.
        sqlite3_busy_timeout(raw, 2000);
        // The order matters: the statements can only be prepared once the table exists. CREATE
        // TABLE IF NOT EXISTS accepts an existing table of another shape, so it is the preparing
        // of the insert that finds a missing column. A read-only opening skips all of this, as it
        // may not change the file.
        if (create &&
            (!db->Exec("PRAGMA journal_mode=WAL", error) || !db->Exec(kCreateTable, error) ||
             !db->Prepare(db->insert_, kInsert, error) || !db->Prepare(db->trim_, kTrim, error))) {
            return nullptr;
        }
        return db;
    }

    explicit Database(Engine::SqliteConnection connection) : connection_(std::move(connection)) {}

    bool Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) {
            return true;
        }
        error = message ? message : "failed";
        sqlite3_free(message);
        return false;
    }
    bool Prepare(Engine::SqliteStatement& statement, const char* sql, std::string& error) {
        if (statement.Prepare(connection_.get(), sql) == SQLITE_OK) return true;
        error = sqlite3_errmsg(connection_.get());
        return false;
    }

    // Inserts the batch and trims in one transaction, so a failure at any row leaves the table as
    // it was. BEGIN IMMEDIATE takes the write lock up front, so a wait for another writer comes
    // before the first insert. The error must come in empty, because Rollback keeps any text
    // already there.
    bool Write(const std::vector<EventLogRow>& rows, size_t rowLimit, std::string& error) {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        for (const EventLogRow& row : rows) {
            const std::string params = ParamsToJson(row.params);
            insert_.BindText(1, row.backend);
            insert_.BindText(2, row.name);
            insert_.BindDouble(3, row.value);
            insert_.BindText(4, params);
            insert_.BindDouble(5, row.gameTime);
            insert_.BindText(6, row.wallTime);
            if (insert_.Run() != SQLITE_DONE) return Rollback(error);
        }
        trim_.BindInt(1, static_cast<int64_t>(rowLimit));
        if (trim_.Run() != SQLITE_DONE) return Rollback(error);
        return Exec("COMMIT", error) || Rollback(error);
    }

    std::vector<EventLogRow> Select(const EventLogQuery& query, std::string& error) {
        std::vector<EventLogRow> rows;
        Engine::SqliteStatement select;
        if (!Prepare(select, kSelect, error)) return rows;
        select.BindText(1, query.name);
        select.BindText(2, query.backend);
        // SQLite reads a negative LIMIT as no limit, whereas 0 would return no rows.
        select.BindInt(3, query.tail == 0 ? -1 : static_cast<int64_t>(query.tail));
        while (select.Step() == SQLITE_ROW) {
            EventLogRow row;
            row.id = select.Int(0);
            row.backend = select.Text(1);
            row.name = select.Text(2);
            row.value = select.Double(3);
            row.params = ParamsFromJson(select.Text(4));
            row.gameTime = select.Double(5);
            row.wallTime = select.Text(6);
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool Rollback(std::string& error) {
        // The message is fetched before ROLLBACK runs, since that call replaces the connection's
        // last error. A failed COMMIT has already set its own text.
        if (error.empty()) error = sqlite3_errmsg(connection_.get());
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return false;
    }

    Engine::SqliteConnection connection_;  // declared first: the statements finalise before it
    Engine::SqliteStatement insert_;
    Engine::SqliteStatement trim_;
};

EventLog::EventLog(const std::filesystem::path& dataDirectory, size_t rowLimit)
    : file_(dataDirectory / kFileName), rowLimit_(rowLimit) {
    std::error_code made;
    // A failure here is not reported by itself: the opening below then fails and gives the
    // warning.
    std::filesystem::create_directories(dataDirectory, made);
    std::string error;
    db_ = Database::Open(file_, true, error);
    if (!db_) {
        Engine::Debug::LogWarning(
            fmt::format("{}: cannot be used as the event log ({}); events are not kept",
                        file_.string(), error));
        failureLogged_ = true;
    }
}

EventLog::~EventLog() {
    Flush();
}

bool EventLog::IsPersistent() const {
    return db_ != nullptr;
}

void EventLog::Append(EventLogRow row) {
    pending_.push_back(std::move(row));
}

bool EventLog::Flush() {
    if (pending_.empty()) return true;
    // Checked before each write of waiting rows. Drop clears the database pointer, so the write
    // below is skipped and this batch is discarded with the log.
    if (db_ && Engine::FreeBytes(file_.parent_path()) < Engine::kSaveReserveBytes) {
        Drop("the disk is nearly full and the saves need the space");
    }
    std::string error;
    const bool written = db_ && db_->Write(pending_, rowLimit_, error);
    // After a failed write the database stays open and the next flush tries again; only the
    // warning is limited to one.
    if (!written && db_ && !failureLogged_) {
        Engine::Debug::LogWarning(
            fmt::format("{}: events not written ({})", file_.string(), error));
        failureLogged_ = true;
    }
    // Cleared on failure too, so rows that cannot be written do not pile up in memory.
    pending_.clear();
    return written;
}

bool EventLog::Drop(std::string_view why) {
    if (!db_) return false;
    // The connection is closed before its files are removed, as an open file can go on holding its
    // disk space.
    db_.reset();
    bool freed = false;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path part = file_;
        part += suffix;
        std::error_code ignored;
        // The removal stands on the left of the "or" so that it runs for each file, even after an
        // earlier one has been removed.
        freed = std::filesystem::remove(part, ignored) || freed;
    }
    Engine::Debug::LogUserWarning(fmt::format(
        "{}: the event log is dropped for the rest of this run ({}); events are not kept",
        file_.string(), why));
    failureLogged_ = true;
    return freed;
}

std::optional<std::vector<EventLogRow>> EventLog::Read(const std::filesystem::path& dataDirectory,
                                                       const EventLogQuery& query,
                                                       std::string& error) {
    const std::filesystem::path file = dataDirectory / kFileName;
    if (!std::filesystem::is_regular_file(file)) {
        error = fmt::format("{}: no event log (run the game with this data folder first)",
                            file.string());
        return std::nullopt;
    }
    std::string reason;
    const auto db = Database::Open(file, false, reason);
    if (!db) {
        error = fmt::format("{}: cannot be read ({})", file.string(), reason);
        return std::nullopt;
    }
    std::vector<EventLogRow> rows = db->Select(query, reason);
    // The reason is still empty after a good opening and query, so no matching rows gives an empty
    // list, not an error.
    if (!reason.empty()) {
        error = fmt::format("{}: cannot be read ({})", file.string(), reason);
        return std::nullopt;
    }
    return rows;
}

std::string_view EventLog::TypeName(const AnalyticValue& value) {
    // Indexed by the variant's position, so the names must keep the order of AnalyticValue's
    // alternatives; ValueFromJson compares against the same words.
    static constexpr std::string_view kNames[] = {"bool",  "int",    "long",
                                                  "float", "double", "string"};
    return kNames[value.index()];
}

std::string EventLog::ParamsToJson(const AnalyticParams& params) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& [name, value] : params) {
        nlohmann::json entry = {{"name", name}, {"type", TypeName(value)}};
        std::visit([&entry](const auto& held) { entry["value"] = held; }, value);
        array.push_back(std::move(entry));
    }
    // Invalid UTF-8 in a name or value is replaced by the substitute character; the default
    // handler would throw.
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Varnel
