#include "engine/sqlite_stored_settings.h"

#include <errno.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/sqlite_statement.h"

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
constexpr const char* kSelectTable =
    "SELECT type FROM pragma_table_list('settings') WHERE schema = 'main'";
constexpr const char* kSelectColumns =
    "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid";
constexpr std::string_view kShape[] = {"key TEXT PRIMARY KEY", "kind TEXT", "value ANY"};
// Rows this code cannot read, copied as they are (any kind, any value, NULL) before a save can
// write over them; the same row is kept once.
constexpr const char* kCreateUnreadable =
    "CREATE TABLE IF NOT EXISTS settings_unreadable ("
    " key ANY, kind ANY, value ANY, found TEXT NOT NULL) STRICT";
constexpr const char* kKeepUnreadable =
    "INSERT INTO settings_unreadable (key, kind, value, found)"
    " SELECT key, kind, value, ?2 FROM settings AS s WHERE key = ?1 AND NOT EXISTS ("
    "  SELECT 1 FROM settings_unreadable AS u"
    "  WHERE u.key IS s.key AND u.kind IS s.kind AND u.value IS s.value)";

using Connection = SqliteConnection;
using Statement = SqliteStatement;

// Text is bound without a copy, so the value must stay alive and unchanged until the statement has
// run.
void BindValue(Statement& statement, int index, const StoredValue& value) {
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, int>) {
                statement.BindInt(index, held);
            } else if constexpr (std::is_same_v<Held, float>) {
                // Widening to double is exact, so the narrowing cast in ReadValue() gives back the
                // same float.
                statement.BindDouble(index, held);
            } else {
                statement.BindText(index, held);
            }
        },
        value);
}

std::string_view KindName(const StoredValue& value) {
    // Listed in the order of StoredValue's alternatives: a float has index 1 and gives "float".
    // Reordering the variant without this array would mislabel saved rows.
    static constexpr std::string_view kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

// False when the row holds no value of its kind that fits: a kind this code does not write, or a
// value stored as another type (SQLite would quietly turn a text into the int 0).
bool ReadValue(const Statement& row, int kindColumn, int column, StoredValue& value) {
    const int type = row.Type(column);
    const std::string_view kind = row.Type(kindColumn) == SQLITE_TEXT ? row.Text(kindColumn) : "";
    if (kind == "string" && type == SQLITE_TEXT) {
        value.emplace<std::string>(row.Text(column));
        return true;
    }
    if (kind == "float" &&
        (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
        value.emplace<float>(type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(row.Double(column)));
        return true;
    }
    const int64_t number = row.Int(column);
    if (kind != "int" || type != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return false;
    }
    value.emplace<int>(static_cast<int>(number));
    return true;
}

bool IsDiskFull(int code, int systemError) {
    return (code & 0xff) == SQLITE_FULL || systemError == ENOSPC;
}

// A URI that opens the file as immutable: for a medium where not even SQLite's index file of the
// write-ahead log can be made.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Other bytes are percent-encoded, so that a '?' or '#' in a folder name cannot end the path
    // early: "a b?" becomes "a%20b%3F". The unsigned type keeps bytes above 127 valid for isalnum.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Gives date, T, time and Z without colons, so it can go into a file name; strftime returns
    // the length without the terminator.
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc));
}

}  // namespace

// Only ReadWrite may create the file, set the journal mode or prepare the write statements.
enum class SqliteStoredSettings::Access { ReadWrite, ReadOnly, Immutable };

struct SqliteStoredSettings::Failure {
    int code = SQLITE_OK;
    int systemError = 0;  // errno of the last system call that failed
    std::string message;
    bool wrongShape = false;  // a settings table of other columns
    bool IsDiskFull() const { return Engine::IsDiskFull(code, systemError); }
    bool IsUnusable() const {
        const int primary = code & 0xff;
        return wrongShape || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }
    bool MeansReadOnly() const {
        const int primary = code & 0xff;
        return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
    }
};

class SqliteStoredSettings::Database {
public:
    explicit Database(Connection connection) : connection_(std::move(connection)) {}

    static std::unique_ptr<Database> Open(const std::filesystem::path& file, Access access,
                                          Failure& failure) {
        sqlite3* raw = nullptr;
        int code = SQLITE_OK;
        if (access == Access::ReadWrite) {
            code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
        } else if (access == Access::ReadOnly) {
            code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        } else {
            code = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        }
        auto db = std::make_unique<Database>(Connection(raw));
        if (code != SQLITE_OK) {
            db->Fail(code, failure);
            return nullptr;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 2000);  // ms; another program may be reading or saving
        if (!db->CheckShape(failure) || !db->CheckPages(failure)) return nullptr;
        if (access != Access::ReadWrite) return db;
        // SQLite quietly opens a file it may not write read-only.
        if (sqlite3_db_readonly(raw, "main") == 1) {
            db->Fail(SQLITE_READONLY, failure);
            return nullptr;
        }
        // The write-ahead log is moved into the file every 64 pages and kept at 256 KiB: a long
        // log would need room that a nearly full disk does not have, and then no save could
        // move it out again.
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                                "PRAGMA wal_autocheckpoint = 64",
                                "PRAGMA journal_size_limit = 262144", kCreateTable}) {
            if (!db->Exec(sql, failure)) return nullptr;
        }
        db->hasTable_ = true;
        if (!db->Prepare(db->upsert_, kUpsert, failure) ||
            !db->Prepare(db->delete_, kDelete, failure)) {
            return nullptr;
        }
        return db;
    }

    bool ReadAll(const std::filesystem::path& file, MemoryStoredSettings& into,
                 std::vector<std::string>& unreadable, Failure& failure) {
        if (!hasTable_) return true;  // a read-only file without the table holds nothing
        Statement select;
        if (!Prepare(select, kSelectAll, failure)) return false;
        int code = SQLITE_ROW;
        while ((code = select.Step()) == SQLITE_ROW) {
            const std::string_view key = select.Text(0);
            StoredValue value;
            if (ReadValue(select, 1, 2, value)) {
                into.Set(key, std::move(value));
                continue;
            }
            Debug::LogError(fmt::format(
                "Stored settings: {}: key \"{}\" holds an unreadable value of kind \"{}\"; "
                "ignored, and kept as it is in the table settings_unreadable",
                file.string(), key, select.Text(1)));
            unreadable.emplace_back(key);
        }
        return code == SQLITE_DONE || Fail(code, failure);
    }

    // Unreadable rows are copied aside in the same transaction, before anything can replace them.
    bool Commit(bool deleteAll, const Pending& pending, std::span<const std::string> unreadable,
                Failure& failure) {
        if (!Exec("BEGIN IMMEDIATE", failure)) return false;
        bool ok = unreadable.empty() || KeepUnreadable(unreadable, failure);
        ok = ok && (!deleteAll || Exec("DELETE FROM settings", failure));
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

    // Moves the write-ahead log into the file and empties it: a failed commit leaves its frames
    // in the log otherwise, and every later commit finds the disk as full.
    void Checkpoint() {
        sqlite3_wal_checkpoint_v2(connection_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr);
    }

private:
    bool KeepUnreadable(std::span<const std::string> keys, Failure& failure) {
        Statement keep;
        if (!Exec(kCreateUnreadable, failure) || !Prepare(keep, kKeepUnreadable, failure)) {
            return false;
        }
        const std::string found = UtcStamp();
        for (const std::string& key : keys) {
            keep.BindText(1, key);
            keep.BindText(2, found);
            const int code = keep.Run();
            if (code != SQLITE_DONE) return Fail(code, failure);
        }
        return true;
    }

    // The full check, not quick_check: that one misses an index whose keys no longer match the
    // table, after which the upsert adds a second row for a key. The file is small. A row that
    // breaks a CHECK is no damage of the file: it reads as unreadable and is kept aside.
    bool CheckPages(Failure& failure) {
        Statement check;
        if (!Exec("PRAGMA ignore_check_constraints = ON", failure) ||
            !Prepare(check, "PRAGMA integrity_check(1)", failure)) {
            return false;
        }
        const int code = check.Step();
        const std::string result(code == SQLITE_ROW ? check.Text(0) : "");
        if (code != SQLITE_ROW) return Fail(code, failure);
        check = {};
        if (!Exec("PRAGMA ignore_check_constraints = OFF", failure)) return false;
        if (result == "ok") return true;
        failure.code = SQLITE_CORRUPT;
        failure.message = "integrity_check: " + result;
        return false;
    }

    // True when the file has no settings table yet or one of the layout this code writes.
    bool CheckShape(Failure& failure) {
        Statement table;
        if (!Prepare(table, kSelectTable, failure)) return false;
        int code = table.Step();
        // No table yet: hasTable_ stays false, and a ReadWrite open goes on to create it.
        if (code == SQLITE_DONE) return true;
        if (code != SQLITE_ROW) return Fail(code, failure);
        const std::string type(table.Text(0));  // table, view, virtual
        Statement columns;
        if (!Prepare(columns, kSelectColumns, failure)) return false;
        std::vector<std::string> found;
        // Rebuilds each column as text in the form of kShape: name key, type TEXT and pk 1 become
        // "key TEXT PRIMARY KEY".
        while ((code = columns.Step()) == SQLITE_ROW) {
            std::string column(columns.Text(0));
            if (!columns.Text(1).empty()) column += fmt::format(" {}", columns.Text(1));
            if (columns.Int(2) != 0) column += " PRIMARY KEY";
            found.push_back(std::move(column));
        }
        if (code != SQLITE_DONE) return Fail(code, failure);
        // Comparing with both end iterators also checks the count, so an extra or absent column
        // fails.
        if (type == "table" &&
            std::equal(found.begin(), found.end(), std::begin(kShape), std::end(kShape))) {
            hasTable_ = true;
            return true;
        }
        // SQLite reported no error here; this code matches none of the read-only cases, and
        // wrongShape is what makes Open() set the file aside.
        failure.code = SQLITE_ERROR;
        failure.wrongShape = true;
        failure.message = fmt::format("its settings {} has the columns ({}) instead of ({})", type,
                                      fmt::join(found, ", "), fmt::join(kShape, ", "));
        return false;
    }

    // An empty value means the key was deleted; deleting a row that does not exist still ends in
    // SQLITE_DONE. The bound views point into the caller's map and KindName()'s static names,
    // which outlive Run().
    bool Write(std::string_view key, const std::optional<StoredValue>& value, Failure& failure) {
        Statement& statement = value ? upsert_ : delete_;
        statement.BindText(1, key);
        if (value) {
            statement.BindText(2, KindName(*value));
            BindValue(statement, 3, *value);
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
        failure.systemError = connection_ ? sqlite3_system_errno(connection_.get()) : 0;
        failure.message = connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(code);
        return false;
    }

    Connection connection_;  // declared first: the statements are finalised before it closes
    Statement upsert_;
    Statement delete_;
    bool hasTable_ = false;
};

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& dataDirectory)
    : file_(dataDirectory / kFileName) {
    std::error_code error;
    if (std::filesystem::exists(dataDirectory, error) &&
        !std::filesystem::is_directory(dataDirectory, error)) {
        notice_ = fmt::format("cannot open {}: it is a file, not a folder; progress is not saved",
                              dataDirectory.string());
        Debug::LogUserError("Stored settings: " + notice_);
        return;
    }
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        notice_ = fmt::format("cannot create {}: {}; progress is not saved", dataDirectory.string(),
                              error.message());
        Debug::LogUserError("Stored settings: " + notice_);
        return;
    }
    const std::filesystem::file_status found = std::filesystem::status(file_, error);
    if (error && found.type() != std::filesystem::file_type::not_found) {
        startError_ = fmt::format("cannot open {}: {}", file_.string(), error.message());
        return;
    }
    Open();
}

void SqliteStoredSettings::Open() {
    Failure failure;
    db_ = OpenAndRead(Access::ReadWrite, failure);
    std::error_code error;
    // A full disk is no reason to read an older state of the file without its log.
    if (!db_ && failure.MeansReadOnly() && !failure.IsDiskFull() &&
        std::filesystem::exists(file_, error)) {
        OpenReadOnly(failure);
        if (db_) return;
    }
    if (!db_ && failure.IsUnusable()) SetAsideUnusable(failure);
    if (db_) return;
    notice_ = failure.IsDiskFull()
                  ? fmt::format(
                        "the disk is full: cannot open {} ({}); playing without saving, and the "
                        "saved game stays on disk as it is",
                        file_.string(), failure.message)
                  : fmt::format("cannot open {}: {}; progress is not saved", file_.string(),
                                failure.message);
    Debug::LogUserError("Stored settings: " + notice_);
}

void SqliteStoredSettings::SetAsideUnusable(const Failure& failure) {
    const std::string what = failure.wrongShape ? "of another layout" : "corrupt";
    std::error_code error;
    const std::filesystem::path aside = SetAside(error);
    if (aside.empty()) {
        notice_ = fmt::format("{} is {} ({}) and cannot be set aside: {}; progress is not saved",
                              file_.string(), what, failure.message, error.message());
        Debug::LogUserError("Stored settings: " + notice_);
        return;
    }
    notice_ = fmt::format("{} is {} ({}); moved it to {} and started a new file", file_.string(),
                          what, failure.message, aside.filename().string());
    Debug::LogUserError("Stored settings: " + notice_);
    Failure reopened;
    db_ = OpenAndRead(Access::ReadWrite, reopened);
    if (!db_) {
        notice_ = fmt::format("cannot open {}: {}; progress is not saved", file_.string(),
                              reopened.message);
        Debug::LogUserError("Stored settings: " + notice_);
    }
}

void SqliteStoredSettings::OpenReadOnly(Failure& failure) {
    db_ = OpenAndRead(Access::ReadOnly, failure);
    // Without even the write-ahead log's index file the file can only be read as it is.
    if (!db_ && (failure.code & 0xff) == SQLITE_CANTOPEN) {
        db_ = OpenAndRead(Access::Immutable, failure);
    }
    if (!db_) return;
    readOnly_ = true;
    notice_ = fmt::format("{} cannot be written; playing from it, but progress will not be saved",
                          file_.string());
    Debug::LogUserWarning("Stored settings: " + notice_);
}

// Defined here because deleting db_ needs the complete Database type.
SqliteStoredSettings::~SqliteStoredSettings() = default;

// An absent key leaves no pending deletion, so it gives Save() nothing to do.
void SqliteStoredSettings::DeleteKey(std::string_view key) {
    if (values_.HasKey(key)) Change(key, std::nullopt);
}

void SqliteStoredSettings::DeleteAll() {
    values_.DeleteAll();
    // Earlier changes are dropped because the wipe covers them; later ones collect anew and are
    // written after it.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool SqliteStoredSettings::Save() {
    const bool hasChanges = !pending_.empty() || pendingDeleteAll_;
    if (!db_) {
        if (hasChanges) ++failedSaves_;
        return false;
    }
    if (!hasChanges) return true;
    if (readOnly_) {
        SaveFailed("the file cannot be written");
        return false;
    }
    if (!Commit()) return false;
    pending_.clear();
    pendingDeleteAll_ = false;
    unreadable_.clear();
    if (lastSaveFailed_) {
        Debug::Log(fmt::format("Stored settings: saving to {} again", file_.string()));
        notice_.clear();
    }
    lastSaveFailed_ = false;
    return true;
}

bool SqliteStoredSettings::Commit() {
    Failure failure;
    if (lastSaveFailed_) db_->Checkpoint();
    if (db_->Commit(pendingDeleteAll_, pending_, unreadable_, failure)) return true;
    if (failure.IsDiskFull()) {
        db_->Checkpoint();
        if (spaceMaker_) spaceMaker_();
        failure = {};
        if (db_->Commit(pendingDeleteAll_, pending_, unreadable_, failure)) return true;
    }
    SaveFailed(failure.message);
    return false;
}

// An error line a save; the first of a run of failures is also the notice, with one warning.
void SqliteStoredSettings::SaveFailed(std::string_view why) {
    ++failedSaves_;
    const std::string failure = fmt::format("cannot save to {}: {}", file_.string(), why);
    Debug::LogError("Stored settings: " + failure);
    if (lastSaveFailed_ || readOnly_) return;  // a read-only file was the notice at open
    lastSaveFailed_ = true;
    notice_ = fmt::format("progress is not being saved ({})", failure);
    Debug::LogUserWarning("Stored settings: " + notice_);
}

void SqliteStoredSettings::Change(std::string_view key, std::optional<StoredValue> value) {
    if (value) {
        // Copies the value, since the original is moved into pending_ below; the order matters.
        values_.Set(key, *value);
    } else {
        values_.DeleteKey(key);
    }
    // The last change to a key wins: setting a to 1 and then to 2 leaves one entry holding 2.
    const auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
}

std::unique_ptr<SqliteStoredSettings::Database> SqliteStoredSettings::OpenAndRead(
    Access access, Failure& failure) {
    auto db = Database::Open(file_, access, failure);
    MemoryStoredSettings read;
    std::vector<std::string> unreadable;
    if (!db || !db->ReadAll(file_, read, unreadable, failure)) return nullptr;
    values_ = std::move(read);
    unreadable_ = std::move(unreadable);
    return db;
}

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

}  // namespace

std::filesystem::path SqliteStoredSettings::AsideName(std::string_view label) const {
    const auto taken = [](const std::filesystem::path& name) {
        std::error_code ignored;
        bool any = std::filesystem::exists(name, ignored);
        for (const char* companion : kCompanions) {
            any = any || std::filesystem::exists(WithSuffix(name, companion), ignored);
        }
        return any;
    };
    // Every set-aside file is kept: a second one in the same second takes the next number.
    const std::string stamp = fmt::format(".{}.{}", label, UtcStamp());
    std::filesystem::path aside = WithSuffix(file_, stamp);
    for (int number = 2; taken(aside); ++number) {
        aside = WithSuffix(file_, fmt::format("{}-{}", stamp, number));
    }
    return aside;
}

std::filesystem::path SqliteStoredSettings::SetAside(std::error_code& error) const {
    const std::filesystem::path aside = AsideName("corrupt");
    std::filesystem::rename(file_, aside, error);
    if (error) return {};
    // The log and index files go too: replayed onto a new file they would corrupt it again.
    for (const char* companion : kCompanions) {
        std::error_code ignored;
        if (std::filesystem::exists(WithSuffix(file_, companion), ignored)) {
            std::filesystem::rename(WithSuffix(file_, companion), WithSuffix(aside, companion),
                                    ignored);
        }
    }
    return aside;
}

std::filesystem::path SqliteStoredSettings::CopyAside(std::string_view label,
                                                      std::error_code& error) const {
    const std::filesystem::path aside = AsideName(label);
    std::filesystem::copy_file(file_, aside, error);
    if (error) return {};
    // The log holds the latest saves until SQLite folds them into the file.
    for (const char* companion : kCompanions) {
        std::error_code ignored;
        if (!std::filesystem::exists(WithSuffix(file_, companion), ignored)) continue;
        std::filesystem::copy_file(WithSuffix(file_, companion), WithSuffix(aside, companion),
                                   error);
        if (error) return {};
    }
    return aside;
}

}  // namespace Engine
