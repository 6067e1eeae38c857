/*
 * Runs the same checks on the plain and the protected preferences module through IDataService,
 * then checks what sets each apart. The typed suite builds its service with Plain or Protected, so
 * a test added there has to hold for both. The separate tests look into the store underneath: the
 * plain module leaves readable values there, while the protected one hides keys and values and
 * treats an altered entry as absent.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/prefs_module.h"
#include "data/secure_prefs_module.h"
#include "data/stored_keys.h"
#include "engine/log.h"
#include "engine/memory_stored_settings.h"
#include "tests/data/security_prefs_fixture.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

using Engine::MemoryStoredSettings;

// A stand-in for the game's JSON service: compact text, null for empty or unreadable text.
class CompactJson final : public IJsonService {
public:
    std::string WriteDocument(const JsonDocument& document) const override {
        // With the replace handler, invalid UTF-8 is written as a replacement character; the
        // library's default would throw.
        return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    JsonDocument ReadDocument(std::string_view text) const override {
        if (text.empty()) return nullptr;
        // The last argument turns parse exceptions off, so bad text yields a discarded value. The
        // next line changes that to null, the one sign of failure callers have to know.
        JsonDocument document = JsonDocument::parse(text, nullptr, false);
        return document.is_discarded() ? JsonDocument() : document;
    }
};

struct Progress {
    int gold = 0;
    std::string name;
    bool operator==(const Progress&) const = default;
};
void to_json(JsonDocument& json, const Progress& progress) {
    json = {{"gold", progress.gold}, {"name", progress.name}};
}
void from_json(const JsonDocument& json, Progress& progress) {
    // A missing member gives the default, but one of the wrong type makes value() throw. The
    // "wrongShape" case below depends on that.
    progress.gold = json.value("gold", 0);
    progress.name = json.value("name", std::string());
}

// Plain and Protected only choose the module that a typed test receives; both return it as
// IDataService, so the tests cannot reach anything specific to one of them.
struct Plain {
    static std::unique_ptr<IDataService> Make(MemoryStoredSettings& store,
                                              const IJsonService& json) {
        return std::make_unique<PrefsModule>(store, json);
    }
};
struct Protected {
    static std::unique_ptr<IDataService> Make(MemoryStoredSettings& store,
                                              const IJsonService& json) {
        return std::make_unique<SecurePrefsModule>(store, json, TestDef());
    }
};

template <class Service>
class DataServiceTest : public testing::Test {
protected:
    MemoryStoredSettings store_;
    CompactJson json_;
    // Declared last, because Make is handed store_ and json_, which must be constructed before it
    // and destroyed after it.
    std::unique_ptr<IDataService> data_ = Service::Make(store_, json_);
};

using Services = testing::Types<Plain, Protected>;
TYPED_TEST_SUITE(DataServiceTest, Services);

TYPED_TEST(DataServiceTest, ValuesReadBackAndAbsentKeysGiveTheDefault) {
    IDataService& data = *this->data_;
    data.SetInt("level", INT_MIN);
    data.SetFloat("revenue", 0.1f);
    data.SetString(StoredKeys::SERVER_URL_KEY, "http://127.0.0.1:8080/helper/get_time_utc");
    EXPECT_EQ(data.GetInt("level", 0), INT_MIN);
    // Compared exactly, not nearly: 0.1f has no exact binary form, so a store that dropped digits
    // would fail here.
    EXPECT_EQ(data.GetFloat("revenue", 0.0f), 0.1f);
    EXPECT_EQ(data.GetString(StoredKeys::SERVER_URL_KEY, ""),
              "http://127.0.0.1:8080/helper/get_time_utc");
    EXPECT_TRUE(data.HasKey("level"));

    EXPECT_EQ(data.GetInt("absent", 17), 17);
    EXPECT_EQ(data.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(data.GetString("absent", "d"), "d");
    EXPECT_FALSE(data.HasKey("absent"));
}

TYPED_TEST(DataServiceTest, BoolsReadFromTheStoredInt) {
    IDataService& data = *this->data_;
    data.SetBool("on", true);
    data.SetBool("off", false);
    data.SetInt("five", 5);
    data.SetInt("minusOne", -1);
    // Each row holds the key, the default and the expected result. A stored 1 is true, and 5 is
    // false whatever the default. A stored -1 acts like an absent key and gives the default back.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"on", false, true},        {"off", true, false},     {"five", false, true},
        {"absent", true, true},     {"absent", false, false}, {"minusOne", true, true},
        {"minusOne", false, false},
    };
    for (auto [key, defaultValue, want] : cases) {
        EXPECT_EQ(data.GetBool(key, defaultValue), want) << key << " default " << defaultValue;
    }
}

TYPED_TEST(DataServiceTest, ObjectsReadBackOrGiveTheCallersDefault) {
    IDataService& data = *this->data_;
    // The quotes in the name check that text is escaped on the way into JSON and restored on the
    // way out.
    const Progress saved{1520, "it's \"mine\""};
    const Progress fallback{-1, "fresh"};
    data.SetObject(StoredKeys::PLAYER_DATA_KEY, saved);
    EXPECT_EQ(data.GetObject(StoredKeys::PLAYER_DATA_KEY, fallback), saved);
    EXPECT_EQ(data.GetObject("absent", fallback), fallback);

    ::Testing::LogCapture errors;
    // The first text does not parse; the second parses but has text where gold needs a number.
    // Each gives the whole fallback, not a half-filled object, and logs one error, the second
    // naming its key.
    data.SetString("notJson", "{gold:");
    data.SetString("wrongShape", R"({"gold": "lots"})");
    EXPECT_EQ(data.GetObject("notJson", fallback), fallback);
    EXPECT_EQ(data.GetObject("wrongShape", fallback), fallback);
    ASSERT_EQ(errors.Errors().size(), 2u);
    EXPECT_NE(errors.Errors()[1].find("\"wrongShape\""), std::string::npos);
}

// A caller must not wait for the Load callback, since neither module calls it.
TYPED_TEST(DataServiceTest, LoadNeverCallsItsCallbackAndSaveReachesTheStore) {
    bool called = false;
    this->data_->Load([&](bool) { called = true; });
    EXPECT_FALSE(called);
    this->data_->SetInt("x", 1);
    EXPECT_TRUE(this->data_->Save());
}

TEST(PrefsModule, StoresValuesAsTheyAre) {
    MemoryStoredSettings store;
    CompactJson json;
    PrefsModule data(store, json);
    data.SetBool(StoredKeys::SERVICE_FIRST_TIME, true);
    data.SetInt(StoredKeys::EventCountKey("show_full_ad"), 3);
    data.SetObject("progress", Progress{5, "a"});
    EXPECT_EQ(store.GetInt("ServiceFirstTime", -1), 1);
    EXPECT_EQ(store.GetInt("EventCount.show_full_ad", -1), 3);
    EXPECT_EQ(store.GetString("progress"), R"({"gold":5,"name":"a"})");

    // Written past the module, so GetBool meets an entry of another type. The text "1" is not
    // converted to a number.
    store.SetString("text", "1");
    EXPECT_TRUE(data.GetBool("text", true));  // a string is no int: the default
    EXPECT_FALSE(data.GetBool("text", false));
}

class SecurePrefsModuleTest : public testing::Test {
protected:
    MemoryStoredSettings store_;
    CompactJson json_;
    // Initialised after store_ and json_, which its constructor takes; the order of these members
    // matters.
    SecurePrefsModule data_{store_, json_, TestDef()};
    const Progress fallback_{-1, "fresh"};
};

TEST_F(SecurePrefsModuleTest, NothingIsStoredInTheClear) {
    data_.SetObject(StoredKeys::PLAYER_DATA_KEY, Progress{1520, "secret-name"});
    data_.SetInt("gold", 1520);
    EXPECT_FALSE(store_.HasKey("PlayerData"));
    EXPECT_FALSE(store_.HasKey("gold"));
    // The entry has to be looked up under the name that Security() derives, since the plain key
    // does not exist in the store.
    const std::string entry = store_.GetString(data_.Security().EntryName("PlayerData"));
    EXPECT_FALSE(entry.empty());
    EXPECT_EQ(entry.find("secret-name"), std::string::npos);
    EXPECT_EQ(entry.find("1520"), std::string::npos);
}

TEST_F(SecurePrefsModuleTest, HandEditedRecordReadsAsTheCallersDefaultSilently) {
    data_.SetObject(StoredKeys::PLAYER_DATA_KEY, Progress{1520, "mine"});
    const std::string name = data_.Security().EntryName("PlayerData");
    std::string entry = store_.GetString(name);
    // Picks a character that is sure to differ from the present one, so the entry really changes
    // whatever it held.
    entry[5] = entry[5] == 'x' ? 'y' : 'x';
    store_.SetString(name, entry);

    ::Testing::LogCapture errors;
    EXPECT_EQ(data_.GetObject(StoredKeys::PLAYER_DATA_KEY, fallback_), fallback_);
    EXPECT_FALSE(data_.HasKey(StoredKeys::PLAYER_DATA_KEY));
    // Unlike text that is no JSON, an altered entry counts as absent: HasKey is false, and the
    // default comes back without a logged error.
    EXPECT_TRUE(errors.Errors().empty());
}

TEST_F(SecurePrefsModuleTest, EmptiedRecordReadsAsTheCallersDefault) {
    data_.SetObject(StoredKeys::PLAYER_DATA_KEY, Progress{1520, "mine"});
    data_.SetString(StoredKeys::PLAYER_DATA_KEY, "");  // the cheat menu's reset keeping A/B groups
    EXPECT_EQ(data_.GetObject(StoredKeys::PLAYER_DATA_KEY, fallback_), fallback_);
    // An entry holding empty text is reported as no key at all, although something was stored
    // under it.
    EXPECT_FALSE(data_.HasKey(StoredKeys::PLAYER_DATA_KEY));
}

TEST_F(SecurePrefsModuleTest, NonNumericValuesReadAsTheDefault) {
    // The leading 12 must not be taken as the number; text that is not a number as a whole gives
    // the default. The same holds for a bool stored as "yes", tried with both defaults to show
    // that the default decides.
    data_.SetString("n", "12abc");
    data_.SetString("b", "yes");
    EXPECT_EQ(data_.GetInt("n", 4), 4);
    EXPECT_EQ(data_.GetFloat("n", 0.5f), 0.5f);
    EXPECT_TRUE(data_.GetBool("b", true));
    EXPECT_FALSE(data_.GetBool("b", false));
}

}  // namespace
}  // namespace Varnel
