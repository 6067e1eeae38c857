#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/memory_stored_settings.h"
#include "engine/sqlite_stored_settings.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "siegeworks-settings-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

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
            store_.reset();
            store_ = Backend::Open(dir_.Path());
        }
    }

    TempDir dir_;
    std::unique_ptr<StoredSettings> store_ = Backend::Open(dir_.Path());
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoredSettingsTest, Backends);

TYPED_TEST(StoredSettingsTest, EachKindReadsBackExactly) {
    const int ints[] = {0, -1, 7, INT_MIN, INT_MAX};
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    const std::string strings[] = {"", "plain", "nul\0inside"s, "\xff\xfe not utf-8",
                                   std::string(70000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) {
        this->store_->SetInt("int." + std::to_string(i), ints[i]);
        this->store_->SetFloat("float." + std::to_string(i), floats[i]);
        this->store_->SetString("string." + std::to_string(i), strings[i]);
    }
    this->store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->SaveAndReopen();

    for (size_t i = 0; i < std::size(ints); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(this->store_->GetInt("int." + n, 99), ints[i]) << n;
        const float read = this->store_->GetFloat("float." + n, 99.0f);
        EXPECT_EQ(read, floats[i]) << n;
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
    this->store_->SetInt("key", 3);
    this->SaveAndReopen();

    EXPECT_EQ(this->store_->GetInt("key", 0), 3);
    EXPECT_EQ(this->store_->GetString("key", "none"), "none");
}

TYPED_TEST(StoredSettingsTest, KeysAreStoredLiterally) {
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

    this->store_->DeleteAll();
    this->store_->SetInt("after", 1);  // in the same save as the wipe
    this->SaveAndReopen();

    EXPECT_FALSE(this->store_->HasKey("a"));
    EXPECT_FALSE(this->store_->HasKey("c"));
    EXPECT_EQ(this->store_->GetInt("after", 0), 1);
}

class SqliteStoredSettingsTest : public testing::Test {
protected:
    fs::path File() const { return dir_.Path() / SqliteStoredSettings::kFileName; }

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
        ASSERT_EQ(sqlite3_open_v2(File().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        sqlite3_stmt* statement = nullptr;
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
        sqlite3_finalize(statement);
        EXPECT_EQ(rows, (std::vector<std::string>{"level|int|integer|12|", "name|string|text|it's|",
                                                  "revenue|float|real|2.5|"}));
    }
}

TEST_F(SqliteStoredSettingsTest, UsesTheWriteAheadLog) {
    SqliteStoredSettings store(dir_.Path());
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(File().string() + "-wal"));
}

TEST_F(SqliteStoredSettingsTest, FailedSaveKeepsChangesForTheNextSave) {
    SqliteStoredSettings store(dir_.Path());
    store.SetInt("before", 1);
    ASSERT_TRUE(store.Save());

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> blocker(raw, &sqlite3_close);
    ASSERT_EQ(sqlite3_exec(blocker.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("during", 2);
    EXPECT_FALSE(store.Save());  // waits out the busy timeout
    ASSERT_EQ(errors_.Errors().size(), 1u);
    EXPECT_NE(errors_.Errors()[0].find("cannot save"), std::string::npos) << errors_.Errors()[0];
    EXPECT_EQ(store.GetInt("during", 0), 2);

    ASSERT_EQ(sqlite3_exec(blocker.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    blocker.reset();
    EXPECT_TRUE(store.Save());
    SqliteStoredSettings reopened(dir_.Path());
    EXPECT_EQ(reopened.GetInt("during", 0), 2);
}

TEST_F(SqliteStoredSettingsTest, UnopenableDirectoryKeepsSettingsInMemory) {
    const fs::path blockingFile = dir_.Path() / "not-a-directory";
    std::ofstream(blockingFile) << "x";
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
    std::ifstream aside(File().string() + ".corrupt", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, garbage);
    SqliteStoredSettings reopened(dir_.Path());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
    EXPECT_EQ(errors_.Errors().size(), 1u);
}

}  // namespace
}  // namespace Engine
