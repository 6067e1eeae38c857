#pragma once
// The small SQLite wrapper the game's files share: an owned connection and a prepared
// statement that finalises itself.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

// A prepared statement; bound text must outlive the next Step().
class SqliteStatement {
public:
    SqliteStatement() = default;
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
    void BindInt(int index, int64_t value) { sqlite3_bind_int64(statement_.get(), index, value); }
    void BindDouble(int index, double value) {
        sqlite3_bind_double(statement_.get(), index, value);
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
    int Type(int column) const { return sqlite3_column_type(statement_.get(), column); }
    bool IsNull(int column) const { return Type(column) == SQLITE_NULL; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace Engine
