/*
 * Tests the settings store, first on rules that the memory and SQLite versions share, then on what
 * is peculiar to the file-backed one. The shared tests run once for each backend and go through
 * SaveAndReopen, so the SQLite values are read back from disk. The later tests damage, lock, fill
 * up or write-protect the store's surroundings and check what it returns, what it logs and which
 * files are left. The usual order is to write a good file, close the store so that the file is
 * complete, spoil it, then open a new store.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/memory_stored_settings.h"
#include "engine/sqlite_stored_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/small_disk.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "siegeworks-settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the Xs, so it needs a writable buffer, which a
        // string literal is not.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload is used because an exception out of a destructor would end the
        // program.
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Both backends offer the same static interface to the typed fixture. This one has no file, so the
// folder is ignored, and kPersists is false because a reopened memory store would start empty.
struct MemoryBackend {
    static std::unique_ptr<StoredSettings> Open(const fs::path&) {
        return std::make_unique<MemoryStoredSettings>();
    }
    static constexpr bool kPersists = false;
};

struct SqliteBackend {
    static std::unique_ptr<StoredSettings> Open(const fs::path& directory) {
        return std::make_unique<SqliteStoredSettings>(directory);
    }
    static constexpr bool kPersists = true;
};

template <class Backend>
class StoredSettingsTest : public testing::Test {
protected:
    // Saves; a backend with a file is then closed and opened again, so reads come from disk.
    void SaveAndReopen() {
        ASSERT_TRUE(store_->Save());
        if (Backend::kPersists) {
            // Destroying the old store first matters: in a plain assignment the new store would be
            // opened while the old one still had the file.
            store_.reset();
            store_ = Backend::Open(dir_.Path());
        }
    }

    TempDir dir_;
    // Declared after dir_, so the store is opened in an existing folder and closed before the
    // folder is deleted.
    std::unique_ptr<StoredSettings> store_ = Backend::Open(dir_.Path());
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoredSettingsTest, Backends);

TYPED_TEST(StoredSettingsTest, EachKindReadsBackExactly) {
    // The three arrays have five entries each, because one loop indexes them together.
    const int ints[] = {0, -1, 7, INT_MIN, INT_MAX};
    // Values that a detour through short text or a wrong type could lose: the sign of zero, the
    // smallest subnormal, the largest float and infinity.
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    // The s suffix keeps the length, so the zero byte is inside the string and does not end it.
    const std::string strings[] = {"", "plain", "nul\0inside"s, "\xff\xfe not utf-8",
                                   std::string(70000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) {
        this->store_->SetInt("int." + std::to_string(i), ints[i]);
        this->store_->SetFloat("float." + std::to_string(i), floats[i]);
        this->store_->SetString("string." + std::to_string(i), strings[i]);
    }
    // NaN is apart from the table because it is unequal to itself and EXPECT_EQ would fail.
    this->store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->SaveAndReopen();

    for (size_t i = 0; i < std::size(ints); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(this->store_->GetInt("int." + n, 99), ints[i]) << n;
        const float read = this->store_->GetFloat("float." + n, 99.0f);
        EXPECT_EQ(read, floats[i]) << n;
        // -0.0f equals 0.0f, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << n;
        EXPECT_EQ(this->store_->GetString("string." + n, "default"), strings[i]) << n;
    }
    EXPECT_TRUE(std::isnan(this->store_->GetFloat("nan", 1.0f)));
}

TYPED_TEST(StoredSettingsTest, AbsentKeyOrOtherKindGivesTheDefault) {
    this->store_->SetInt("count", 5);
    this->store_->SetFloat("ratio", 0.5f);
    this->store_->SetString("name", "7");
    this->SaveAndReopen();

    EXPECT_EQ(this->store_->GetString("count", "d"), "d");
    EXPECT_EQ(this->store_->GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(this->store_->GetInt("ratio", -3), -3);
    // The string holds a digit, yet it is not converted: the kind must match, not just the text.
    EXPECT_EQ(this->store_->GetInt("name", -3), -3);
    EXPECT_EQ(this->store_->GetInt("missing", 42), 42);
    EXPECT_EQ(this->store_->GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(this->store_->HasKey("count"));
    EXPECT_TRUE(this->store_->HasKey("name"));
    EXPECT_FALSE(this->store_->HasKey("missing"));
}

TYPED_TEST(StoredSettingsTest, SetReplacesAValueOfAnotherKind) {
    this->store_->SetString("key", "text");
    this->SaveAndReopen();
    // With SQLite the string is already on disk here, so the save has to replace a stored row and
    // its kind.
    this->store_->SetInt("key", 3);
    this->SaveAndReopen();

    EXPECT_EQ(this->store_->GetInt("key", 0), 3);
    EXPECT_EQ(this->store_->GetString("key", "none"), "none");
}

TYPED_TEST(StoredSettingsTest, KeysAreStoredLiterally) {
    // Keys with SQL quotes, wildcards, a parameter name, a zero byte and bytes outside ASCII. The
    // value is the key's index, so two keys taken for one show up: if a\0b were cut at its zero
    // byte it would overwrite a, which would then read 6 instead of 5.
    const std::string keys[] = {
        "it's",  "\"quoted\"", "'); DROP TABLE settings; --",      "%",  "_",  "a",
        "a\0b"s, "",           "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", "?1", "\\", "a b\nc"};
    for (size_t i = 0; i < std::size(keys); ++i) this->store_->SetInt(keys[i], int(i));
    this->SaveAndReopen();

    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(this->store_->GetInt(keys[i], -1), int(i)) << keys[i];
    }
    EXPECT_FALSE(this->store_->HasKey("a\0"s));
    EXPECT_FALSE(this->store_->HasKey("b"));
}

TYPED_TEST(StoredSettingsTest, DeletesReachTheStore) {
    for (const char* key : {"a", "b", "c"}) this->store_->SetString(key, key);
    this->SaveAndReopen();
    this->store_->DeleteKey("b");
    this->store_->DeleteKey("never-stored");
    this->SaveAndReopen();

    EXPECT_TRUE(this->store_->HasKey("a"));
    EXPECT_FALSE(this->store_->HasKey("b"));
    EXPECT_TRUE(this->store_->HasKey("c"));

    // The order counts: the wipe has to remove what was stored before it and spare what is set
    // after it.
    this->store_->DeleteAll();
    this->store_->SetInt("after", 1);  // in the same save as the wipe
    this->SaveAndReopen();

    EXPECT_FALSE(this->store_->HasKey("a"));
    EXPECT_FALSE(this->store_->HasKey("c"));
    EXPECT_EQ(this->store_->GetInt("after", 0), 1);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs SQL on a file with the sqlite3 library; the first column of the last row, or the error.
std::string Exec(const fs::path& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    // sqlite3_open usually hands out a handle even when it fails, and that one needs closing too,
    // so it gets an owner at once.
    sqlite3_open(file.c_str(), &raw);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    std::string result;
    char* error = nullptr;
    // sqlite3_exec calls this for each row and passes &result as the first argument. The lambda
    // captures nothing, so it converts to the C function pointer; a later row overwrites an
    // earlier one, and SQL NULL becomes an empty string.
    const auto keep = [](void* into, int, char** values, char**) {
        *static_cast<std::string*>(into) = values[0] ? values[0] : "";
        return 0;
    };
    // SQL that yields no row leaves the result empty, which is how callers see that a CREATE or
    // UPDATE worked.
    if (sqlite3_exec(db.get(), sql.c_str(), keep, &result, &error) != SQLITE_OK) {
        result = error ? error : "error";
        // The message was allocated by SQLite and has to go back through its own free function.
        sqlite3_free(error);
    }
    return result;
}

class SqliteStoredSettingsTest : public testing::Test {
protected:
    fs::path File() const { return dir_.Path() / SqliteStoredSettings::kFileName; }
    // The set-aside store files (not their log or index files), by name.
    std::vector<fs::path> SetAsideFiles() const {
        // The whole name has to match, so a -wal or -shm file beside a set-aside store is not
        // counted, while a name with a number at the end, such as -2, is.
        static const std::regex kName(R"(settings\.db\.corrupt\.\d{8}T\d{6}Z(-\d+)?)");
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            if (std::regex_match(entry.path().filename().string(), kName)) {
                found.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir_;
    ::Testing::LogCapture errors_;
};

TEST_F(SqliteStoredSettingsTest, OnlySavedChangesSurviveClosing) {
    {
        SqliteStoredSettings store(dir_.Path());
        store.SetInt("gold", 100);
        ASSERT_TRUE(store.Save());
        store.SetInt("gold", 999);
        store.SetString("unsaved", "lost");
        // gold now has an unsaved set and an unsaved delete; closing drops both, so the saved 100
        // comes back.
        store.DeleteKey("gold");
    }
    SqliteStoredSettings reopened(dir_.Path());
    EXPECT_EQ(reopened.GetInt("gold", 0), 100);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    EXPECT_TRUE(errors_.Errors().empty());
}

TEST_F(SqliteStoredSettingsTest, FileHasTheDocumentedLayout) {
    {
        SqliteStoredSettings store(dir_.Path());
        store.SetInt("level", 12);
        store.SetFloat("revenue", 2.5f);
        store.SetString("name", "it's");
        ASSERT_TRUE(store.Save());

        // Read while the writer is open, as a support engineer would with the sqlite3 tool.
        sqlite3* raw = nullptr;
        // A second, read-only connection sees the saved rows while the store still has the file
        // open.
        ASSERT_EQ(sqlite3_open_v2(File().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        sqlite3_stmt* statement = nullptr;
        // kind is the store's own label and typeof is how SQLite keeps the value, so 12 has to be
        // int and integer, not text.
        ASSERT_EQ(sqlite3_prepare_v2(db.get(),
                                     "SELECT key, kind, typeof(value), CAST(value AS TEXT) "
                                     "FROM settings ORDER BY key",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        std::vector<std::string> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < 4; ++column) {
                row += reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row += '|';
            }
            rows.push_back(row);
        }
        // A statement left open would make sqlite3_close refuse, so it is finalized before db goes
        // out of scope.
        sqlite3_finalize(statement);
        EXPECT_EQ(rows, (std::vector<std::string>{"level|int|integer|12|", "name|string|text|it's|",
                                                  "revenue|float|real|2.5|"}));
    }
}

TEST_F(SqliteStoredSettingsTest, UsesTheWriteAheadLog) {
    SqliteStoredSettings store(dir_.Path());
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    // Checked while the store is open, as SQLite normally deletes the log when the last connection
    // closes.
    EXPECT_TRUE(fs::exists(File().string() + "-wal"));
}

TEST_F(SqliteStoredSettingsTest, FailedSaveKeepsChangesForTheNextSave) {
    SqliteStoredSettings store(dir_.Path());
    store.SetInt("before", 1);
    ASSERT_TRUE(store.Save());

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> blocker(raw, &sqlite3_close);
    // Takes the write lock on a second connection, so the store's next save cannot write.
    ASSERT_EQ(sqlite3_exec(blocker.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("during", 2);
    EXPECT_FALSE(store.Save());  // waits out the busy timeout
    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find("cannot save"), std::string::npos) << errors_.Errors()[0];
    EXPECT_EQ(store.GetInt("during", 0), 2);

    ASSERT_EQ(sqlite3_exec(blocker.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    blocker.reset();
    // No new SetInt comes before this save: it writes the change kept from the failed one.
    EXPECT_TRUE(store.Save());
    SqliteStoredSettings reopened(dir_.Path());
    EXPECT_EQ(reopened.GetInt("during", 0), 2);
}

TEST_F(SqliteStoredSettingsTest, UnopenableDirectoryKeepsSettingsInMemory) {
    const fs::path blockingFile = dir_.Path() / "not-a-directory";
    std::ofstream(blockingFile) << "x";
    // No folder can be made below a plain file, so the store cannot open for root either, whom
    // permissions would not stop.
    SqliteStoredSettings store(blockingFile / "data");

    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find("not-a-directory"), std::string::npos);
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k", ""), "v");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(errors_.Errors().size(), 1u);  // reported once, at open
}

TEST_F(SqliteStoredSettingsTest, CorruptFileIsMovedAsideAndANewOneStarted) {
    // A file of one repeated byte has no SQLite header, so SQLite rejects it as not a database.
    const std::string garbage(8192, '\x5a');
    std::ofstream(File(), std::ios::binary) << garbage;

    {
        SqliteStoredSettings store(dir_.Path());
        ASSERT_EQ(errors_.Errors().size(), 1u);
        EXPECT_NE(errors_.Errors()[0].find("corrupt"), std::string::npos) << errors_.Errors()[0];
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find(aside[0].filename().string()), std::string::npos)
        << errors_.Errors()[0];
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    SqliteStoredSettings reopened(dir_.Path());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
    EXPECT_EQ(errors_.Errors().size(), 1u);
}

TEST_F(SqliteStoredSettingsTest, EverySetAsideFileIsKept) {
    const std::string garbage[] = {std::string(8192, '\x5a'), std::string(4096, '\x33'),
                                   std::string(2048, '\x71')};
    for (const std::string& bytes : garbage) {
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
        SqliteStoredSettings store(dir_.Path());
        EXPECT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(errors_.Errors().size(), 3u);
    const std::vector<fs::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const fs::path& file : aside) kept.push_back(ReadFile(file));
    for (const std::string& bytes : garbage) {
        // Three rounds can fall within one second, so the names need more than the time to differ.
        // Contents are compared by count because the sort by name need not follow the order of the
        // rounds.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), bytes), 1) << bytes.size() << " bytes";
    }
}

TEST_F(SqliteStoredSettingsTest, TableOfAnotherShapeIsSetAsideAndTheNextRunSaves) {
    const std::string cases[] = {
        "CREATE TABLE settings (a, b)",
        "CREATE TABLE settings (key TEXT, kind TEXT, value ANY)",  // no primary key
        "CREATE TABLE settings (key TEXT PRIMARY KEY, kind TEXT, value ANY, extra INTEGER)",
        "CREATE VIEW settings AS SELECT 'k' AS key, 'int' AS kind, 1 AS value",
    };
    for (const std::string& sql : cases) {
        // sqlite3_open makes a file but no folder, so the folder is made again for Exec.
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path());
        errors_.Clear();
        ASSERT_EQ(Exec(File(), sql + "; CREATE TABLE mine (x); INSERT INTO mine VALUES (42)"), "");
        {
            SqliteStoredSettings store(dir_.Path());
            ASSERT_EQ(errors_.Errors().size(), 1u) << sql;
            EXPECT_NE(errors_.Errors()[0].find("another layout"), std::string::npos)
                << errors_.Errors()[0];
            store.SetInt("fresh", 7);
            EXPECT_TRUE(store.Save()) << sql;
        }
        SqliteStoredSettings reopened(dir_.Path());
        EXPECT_EQ(reopened.GetInt("fresh", 0), 7) << sql;
        const std::vector<fs::path> aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << sql;
        EXPECT_EQ(Exec(aside[0], "SELECT x FROM mine"), "42") << sql;  // moved whole
        EXPECT_EQ(errors_.Errors().size(), 1u) << sql;
    }
}

// A row this code cannot read is kept as it was stored, whatever it holds, before a save can write
// over it; the same row is kept once.
TEST_F(SqliteStoredSettingsTest, UnreadableRowsAreKeptAsStoredBeforeASaveReplacesThem) {
    struct Case {
        const char* name;
        const char* edit;  // on the row "record", stored as the string "saved"
        const char* kept;  // kind|typeof(value)|quote(value) in the kept copy
    };
    const Case cases[] = {
        {"kind changed", "UPDATE settings SET kind = 'int'", "int|text|'saved'"},
        {"value NULL", "UPDATE settings SET value = NULL", "string|null|NULL"},
        {"unknown kind", "UPDATE settings SET kind = 'blob'", "blob|text|'saved'"},
        {"number as string", "UPDATE settings SET value = 12", "string|integer|12"},
        {"int too large", "UPDATE settings SET kind = 'int', value = 1 << 40",
         "int|integer|1099511627776"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_.Path());
        {
            SqliteStoredSettings store(dir_.Path());
            store.SetString("record", "saved");
            ASSERT_TRUE(store.Save());
        }
        ASSERT_EQ(Exec(File(), std::string("PRAGMA ignore_check_constraints = 1; ") + c.edit +
                                   " WHERE key = 'record'"),
                  "")
            << c.name;
        errors_.Clear();
        for (int run = 0; run < 2; ++run) {  // the second run finds the same row
            SqliteStoredSettings store(dir_.Path());
            EXPECT_FALSE(store.HasKey("record")) << c.name;
            store.SetInt("other", run);
            ASSERT_TRUE(store.Save()) << c.name;
        }
        EXPECT_EQ(errors_.Count("settings_unreadable"), 2u) << c.name;
        {
            SqliteStoredSettings store(dir_.Path());
            store.SetString("record", "new");
            ASSERT_TRUE(store.Save()) << c.name;
        }
        // group_concat joins the kept rows with a semicolon, so equality with a single row also
        // proves that there is no duplicate. In the last case 1 << 40 = 1099511627776 is above
        // INT_MAX, 2147483647, and so is no int to the store.
        EXPECT_EQ(Exec(File(),
                       "SELECT group_concat(key || '|' || kind || '|' || typeof(value) || "
                       "'|' || quote(value), ';') FROM settings_unreadable"),
                  std::string("record|") + c.kept)
            << c.name;
    }
}

// An index that no longer matches its table (the next upsert would add a second row for a key)
// or a damaged page header: the file is set aside as a corrupt one, and the player is told.
TEST_F(SqliteStoredSettingsTest, FileFailingTheIntegrityCheckIsSetAside) {
    struct Case {
        const char* name;
        int offset;  // into the page of the key index; 4 bytes are overwritten there
    };
    for (const Case& c : {Case{"page header", 5}, Case{"last key", -6}}) {
        fs::remove_all(dir_.Path());
        {
            SqliteStoredSettings store(dir_.Path());
            for (int i = 0; i < 20; ++i) store.SetString(fmt::format("key{:02}", i), "value");
            ASSERT_TRUE(store.Save());
        }  // closing moves the log into the file
        // SQLite makes this index for the primary key. Twenty short keys fit on one page, so its
        // root page holds the keys themselves and is the one to damage.
        const int root = std::stoi(
            Exec(File(),
                 "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_settings_1'"));
        const int pageSize = std::stoi(Exec(File(), "PRAGMA page_size"));
        {
            std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
            // Pages count from 1, so page 3 of 4096 bytes would start at 8192. Offset 5 then gives
            // 8197, and -6 counts from the page's end: 8192 + 4090 = 12282, inside the stored
            // keys.
            const int at = (root - 1) * pageSize + (c.offset >= 0 ? c.offset : pageSize + c.offset);
            file.seekp(at);
            file.write("\xde\xad\xbe\xef", 4);
        }
        errors_.Clear();
        {
            SqliteStoredSettings store(dir_.Path());
            EXPECT_TRUE(store.IsPersistent()) << c.name;
            EXPECT_FALSE(store.HasKey("key00")) << c.name;  // a new file
            EXPECT_NE(std::string(store.Notice()).find("corrupt"), std::string::npos)
                << c.name << ": " << store.Notice();
        }
        EXPECT_EQ(SetAsideFiles().size(), 1u) << c.name;
        ASSERT_EQ(errors_.Errors().size(), 1u) << c.name;
        EXPECT_NE(errors_.Errors()[0].find("integrity_check"), std::string::npos)
            << errors_.Errors()[0];
    }
}

TEST_F(SqliteStoredSettingsTest, ASymlinkLoopAtTheFileIsAStartError) {
    // The link's target is its own name, so opening it fails on a loop of links and not on a
    // missing file.
    fs::create_symlink(SqliteStoredSettings::kFileName, File());
    SqliteStoredSettings store(dir_.Path());
    // Position 0 means that the message starts with this text; the reason after the colon is left
    // open.
    EXPECT_EQ(store.StartError().find("cannot open " + File().string() + ": "), 0u)
        << store.StartError();
    EXPECT_FALSE(store.IsPersistent());
}

// A save that finds the disk full makes room (the space maker) and tries again; one that still
// fails keeps its changes, tells the player once, and the next save writes them once there is room.
TEST(SqliteStoredSettingsDiskTest, ASaveOnAFullDiskMakesRoomOrRecoversOnceThereIsSpace) {
    struct Case {
        const char* name;
        bool makerFrees;  // the space maker deletes the filler
    };
    for (const Case& c : {Case{"room made", true}, Case{"no room", false}}) {
        ::Testing::SmallDisk disk(2u << 20);
        if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
        ::Testing::LogCapture log;
        SqliteStoredSettings store(disk.Root());
        store.SetString("record", "first");
        ASSERT_TRUE(store.Save()) << c.name;
        int asked = 0;
        // Counts its calls and reports whether it made room; with false the save has to fail after
        // one call.
        store.SetSpaceMaker([&] {
            ++asked;
            if (c.makerFrees) disk.Unfill();
            return c.makerFrees;
        });
        disk.Fill();
        // 256 KiB do not fit beside the filler on the 2 MiB disk, so this save needs space that is
        // not there.
        const std::string big(256 * 1024, 'b');
        store.SetString("record", big);
        EXPECT_EQ(store.Save(), c.makerFrees) << c.name;
        EXPECT_EQ(asked, 1) << c.name;
        EXPECT_EQ(store.FailedSaves(), c.makerFrees ? 0 : 1) << c.name;
        // find gives 0 when the notice starts with the text and npos when the text is absent.
        EXPECT_EQ(store.Notice().find("progress is not being saved"),
                  c.makerFrees ? std::string_view::npos : 0u)
            << c.name << ": " << store.Notice();
        if (!c.makerFrees) {
            EXPECT_FALSE(store.Save()) << c.name;
            EXPECT_EQ(log.Count("progress is not being saved"), 1u) << c.name;  // told once
            disk.Unfill();
            // The change from the first failed save is still pending; success also clears the
            // notice.
            EXPECT_TRUE(store.Save()) << c.name;
            EXPECT_TRUE(store.Notice().empty()) << store.Notice();
        }
        SqliteStoredSettings reopened(disk.Root());
        EXPECT_EQ(reopened.GetString("record", ""), big) << c.name;
    }
}

// The disk too full to open the file: the file is not read in part nor set aside, nothing is
// written, and the next start with room finds the save.
TEST(SqliteStoredSettingsDiskTest, AFileThatCannotOpenOnAFullDiskStaysAsItIs) {
    ::Testing::SmallDisk disk(2u << 20);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const fs::path file = disk.Root() / SqliteStoredSettings::kFileName;
    {
        SqliteStoredSettings store(disk.Root());
        store.SetString("record", "saved");
        ASSERT_TRUE(store.Save());
    }
    // The store is closed by now, so its log has been moved into the file and these bytes are the
    // complete save.
    const std::string before = ReadFile(file);
    disk.Fill();
    {
        ::Testing::LogCapture log;
        SqliteStoredSettings store(disk.Root());
        ASSERT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.Notice().find("the disk is full"), 0u) << store.Notice();
        EXPECT_EQ(log.Errors().size(), 1u);
        store.SetString("record", "fresh");
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.FailedSaves(), 1);
    }
    EXPECT_EQ(ReadFile(file), before);
    disk.Unfill();
    SqliteStoredSettings reopened(disk.Root());
    EXPECT_EQ(reopened.GetString("record", ""), "saved");
}

TEST_F(SqliteStoredSettingsTest, DataFolderThatIsAFileIsReportedOnce) {
    const fs::path file = dir_.Path() / "data";
    std::ofstream(file) << "x";
    SqliteStoredSettings store(file);
    EXPECT_FALSE(store.IsPersistent());
    // This failure adds no second error, as the cause was reported at open.
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find("cannot open " + file.string()), std::string::npos)
        << errors_.Errors()[0];
}

// Makes a file or folder unwritable even for root (the immutable attribute), or by its mode for
// anyone else; undone when it goes.
class Unwritable {
public:
    explicit Unwritable(fs::path path) : path_(std::move(path)) {
        // Root ignores permission bits, so a mode change would protect nothing.
        if (geteuid() == 0) {
            made_ = SetImmutable(true);
        } else {
            std::error_code error;
            fs::permissions(
                path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove, error);
            made_ = !error;
        }
    }
    ~Unwritable() {
        // Undoes only what worked. This has to happen before the folder is removed, since an
        // immutable file cannot be deleted.
        if (!made_) return;
        if (geteuid() == 0) {
            SetImmutable(false);
        } else {
            fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
        }
    }
    bool Made() const { return made_; }

private:
    bool SetImmutable(bool on) const {
        // Read access is enough for the attribute calls, and a folder cannot be opened for
        // writing.
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        // The present flags are read first so that just one bit changes and the others are written
        // back. If the read fails, done is false and the && keeps the write from happening with
        // flags that were not read.
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    fs::path path_;
    bool made_ = false;
};

TEST_F(SqliteStoredSettingsTest, StoreThatCannotBeWrittenIsReadAndNeverWritten) {
    enum class Locked { File, Folder, Both };
    for (const Locked locked : {Locked::File, Locked::Folder, Locked::Both}) {
        const std::string name = locked == Locked::File     ? "file"
                                 : locked == Locked::Folder ? "folder"
                                                            : "file and folder";
        fs::remove_all(dir_.Path());
        {
            SqliteStoredSettings store(dir_.Path());
            store.SetInt("session", 3);
            store.SetString("record", "saved");
            ASSERT_TRUE(store.Save());
        }
        const std::string before = ReadFile(File());
        errors_.Clear();
        {
            // Held by pointer, because a copy or move of an Unwritable in a growing vector would
            // run a destructor and lift the protection early.
            std::vector<std::unique_ptr<Unwritable>> guards;
            if (locked != Locked::Folder) guards.push_back(std::make_unique<Unwritable>(File()));
            if (locked != Locked::File) guards.push_back(std::make_unique<Unwritable>(dir_.Path()));
            for (const auto& guard : guards) {
                if (!guard->Made()) GTEST_SKIP() << "this system lets nothing be made unwritable";
            }

            // Declared after the guards, so the store also closes while the protection is still
            // on.
            SqliteStoredSettings store(dir_.Path());
            EXPECT_TRUE(store.IsReadOnly()) << name;
            EXPECT_EQ(store.GetInt("session", 0), 3) << name;
            EXPECT_EQ(store.GetString("record", ""), "saved") << name;
            const std::vector<std::string> warnings = errors_.Lines(LogType::Warning);
            ASSERT_EQ(warnings.size(), 1u) << name;
            EXPECT_NE(warnings[0].find("progress will not be saved"), std::string::npos)
                << warnings[0];
            // Opening read-only is a warning, not an error; the errors come with the saves below.
            EXPECT_TRUE(errors_.Errors().empty()) << name;

            store.SetInt("session", 4);
            EXPECT_EQ(store.GetInt("session", 0), 4) << name;  // the run plays on
            EXPECT_FALSE(store.Save()) << name;
            EXPECT_FALSE(store.Save()) << name;
            EXPECT_EQ(errors_.Errors().size(), 2u) << name;  // one line each
        }
        // The guards are gone, but the bytes must be the same: the 4 set during the run existed in
        // memory only.
        EXPECT_EQ(ReadFile(File()), before) << name;
        SqliteStoredSettings reopened(dir_.Path());
        EXPECT_FALSE(reopened.IsReadOnly()) << name;
        EXPECT_EQ(reopened.GetInt("session", 0), 3) << name;
    }
}

}  // namespace
}  // namespace Engine
