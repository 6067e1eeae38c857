#include "engine/sqlite_stored_settings.h"

#include <sqlite3.h>

#include <limits>

#include <fmt/format.h>

#include "engine/log.h"

namespace Engine {
namespace {

// NaN is the one value SQLite cannot hold (it becomes NULL), so a NULL float reads as NaN.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value ANY CHECK (value IS NOT NULL OR kind = 'float')"
    ") STRICT";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// A prepared statement; bound text must outlive the next Step().
class Statement {
public:
    Statement() = default;
    int Prepare(sqlite3* db, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement_.reset(raw);
        return code;
    }
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
    void BindValue(int index, const StoredValue& value) {
        std::visit([&](const auto& held) { BindHeld(index, held); }, value);
    }
    int Step() { return sqlite3_step(statement_.get()); }
    // Steps once to the end and makes the statement ready for new bindings.
    int Run() {
        const int code = Step();
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
        return code;
    }
    std::string_view Text(int column) const {
        const auto* text = sqlite3_column_text(statement_.get(), column);
        const int bytes = sqlite3_column_bytes(statement_.get(), column);
        return text ? std::string_view(reinterpret_cast<const char*>(text), bytes)
                    : std::string_view();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_.get(), column); }
    double Double(int column) const { return sqlite3_column_double(statement_.get(), column); }
    bool IsNull(int column) const {
        return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
    }

private:
    void BindHeld(int index, int value) { sqlite3_bind_int64(statement_.get(), index, value); }
    void BindHeld(int index, float value) { sqlite3_bind_double(statement_.get(), index, value); }
    void BindHeld(int index, const std::string& value) { BindText(index, value); }

    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

std::string_view KindName(const StoredValue& value) {
    static constexpr std::string_view kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

// False when the row holds no value of its kind that fits.
bool ReadValue(std::string_view kind, const Statement& row, int column, StoredValue& value) {
    if (kind == "string") {
        value.emplace<std::string>(row.Text(column));
        return true;
    }
    if (kind == "float") {
        value.emplace<float>(row.IsNull(column) ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(row.Double(column)));
        return true;
    }
    const int64_t number = row.Int(column);
    if (kind != "int" || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return false;
    }
    value.emplace<int>(static_cast<int>(number));
    return true;
}

}  // namespace

struct SqliteStoredSettings::Failure {
    int code = SQLITE_OK;
    std::string message;
    bool IsCorrupt() const {
        const int primary = code & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }
};

class SqliteStoredSettings::Database {
public:
    explicit Database(Connection connection) : connection_(std::move(connection)) {}

    static std::unique_ptr<Database> Open(const std::filesystem::path& file, Failure& failure) {
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(file.c_str(), &raw,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto db = std::make_unique<Database>(Connection(raw));
        if (code != SQLITE_OK) {
            db->Fail(code, failure);
            return nullptr;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 2000);  // ms; another instance of the game may be saving
        for (const char* sql :
             {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kCreateTable}) {
            if (!db->Exec(sql, failure)) return nullptr;
        }
        if (!db->Prepare(db->upsert_, kUpsert, failure) ||
            !db->Prepare(db->delete_, kDelete, failure)) {
            return nullptr;
        }
        return db;
    }

    bool ReadAll(const std::filesystem::path& file, MemoryStoredSettings& into, Failure& failure) {
        Statement select;
        if (!Prepare(select, kSelectAll, failure)) return false;
        int code = SQLITE_ROW;
        while ((code = select.Step()) == SQLITE_ROW) {
            const std::string_view key = select.Text(0);
            StoredValue value;
            if (ReadValue(select.Text(1), select, 2, value)) {
                into.Set(key, std::move(value));
            } else {
                Debug::LogError(fmt::format(
                    "Stored settings: {}: key \"{}\" holds an unreadable value of kind \"{}\"; "
                    "ignored",
                    file.string(), key, select.Text(1)));
            }
        }
        return code == SQLITE_DONE || Fail(code, failure);
    }

    bool Commit(bool deleteAll, const Pending& pending, Failure& failure) {
        if (!Exec("BEGIN IMMEDIATE", failure)) return false;
        bool ok = !deleteAll || Exec("DELETE FROM settings", failure);
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            ok = Write(it->first, it->second, failure);
        }
        if (ok && Exec("COMMIT", failure)) return true;
        if (!sqlite3_get_autocommit(connection_.get())) {
            Failure ignored;
            Exec("ROLLBACK", ignored);
        }
        return false;
    }

private:
    bool Write(std::string_view key, const std::optional<StoredValue>& value, Failure& failure) {
        Statement& statement = value ? upsert_ : delete_;
        statement.BindText(1, key);
        if (value) {
            statement.BindText(2, KindName(*value));
            statement.BindValue(3, *value);
        }
        const int code = statement.Run();
        return code == SQLITE_DONE || Fail(code, failure);
    }

    bool Exec(const char* sql, Failure& failure) {
        const int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
        return code == SQLITE_OK || Fail(code, failure);
    }

    bool Prepare(Statement& statement, const char* sql, Failure& failure) {
        const int code = statement.Prepare(connection_.get(), sql);
        return code == SQLITE_OK || Fail(code, failure);
    }

    bool Fail(int code, Failure& failure) const {
        failure.code = code;
        failure.message = connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(code);
        return false;
    }

    Connection connection_;  // declared first: the statements are finalised before it closes
    Statement upsert_;
    Statement delete_;
};

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& dataDirectory)
    : file_(dataDirectory / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        Debug::LogError(
            fmt::format("Stored settings: cannot create {}: {}; settings are kept in memory only",
                        dataDirectory.string(), error.message()));
        return;
    }
    Failure failure;
    db_ = OpenAndRead(failure);
    if (!db_ && failure.IsCorrupt()) {
        MoveCorruptFileAside();
        Debug::LogError(fmt::format(
            "Stored settings: {} is corrupt ({}); moved it to {}.corrupt and started a new file",
            file_.string(), failure.message, file_.filename().string()));
        db_ = OpenAndRead(failure);
    }
    if (!db_) {
        Debug::LogError(
            fmt::format("Stored settings: cannot open {}: {}; settings are kept in "
                        "memory only",
                        file_.string(), failure.message));
    }
}

SqliteStoredSettings::~SqliteStoredSettings() = default;

void SqliteStoredSettings::DeleteKey(std::string_view key) {
    if (values_.HasKey(key)) Change(key, std::nullopt);
}

void SqliteStoredSettings::DeleteAll() {
    values_.DeleteAll();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SqliteStoredSettings::Save() {
    if (!db_) return false;
    if (pending_.empty() && !pendingDeleteAll_) return true;
    Failure failure;
    if (!db_->Commit(pendingDeleteAll_, pending_, failure)) {
        Debug::LogError(
            fmt::format("Stored settings: cannot save to {}: {}", file_.string(), failure.message));
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

void SqliteStoredSettings::Change(std::string_view key, std::optional<StoredValue> value) {
    if (value) {
        values_.Set(key, *value);
    } else {
        values_.DeleteKey(key);
    }
    const auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
}

std::unique_ptr<SqliteStoredSettings::Database> SqliteStoredSettings::OpenAndRead(
    Failure& failure) {
    auto db = Database::Open(file_, failure);
    MemoryStoredSettings read;
    if (!db || !db->ReadAll(file_, read, failure)) return nullptr;
    values_ = std::move(read);
    return db;
}

void SqliteStoredSettings::MoveCorruptFileAside() const {
    // The log and index files go too: replayed onto a new file they would corrupt it again.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file_;
        from += suffix;
        std::filesystem::path to = file_;
        to += std::string(".corrupt") + suffix;
        std::error_code ignored;
        std::filesystem::rename(from, to, ignored);
    }
}

}  // namespace Engine
