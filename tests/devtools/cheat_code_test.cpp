/*
 * Drives the CheatCode component from hidden, through the password prompt, to the open panel, and
 * then works the panel's entries. The fixture builds a new component and store for each test; most
 * tests call its methods directly, while one sends touches through whole frames. The one-time
 * password is compared with fixed answers and with the output of the testers' command line tool.
 * An accepted code outlasts hiding the panel, so the order of steps matters wherever a test needs
 * the state before it.
 */
#include "devtools/cheat_code.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "devtools/one_time_password.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/memory_stored_settings.h"
#include "tests/support/scene_fixture.h"

namespace {

using VarnelModules::CheatCode;
using State = CheatCode::ShowCheatCodeState;
using namespace std::chrono_literals;

// Screen positions grow upwards from the bottom left, so the top corners have the large y values.
constexpr glm::vec2 kScreen{1000.0f, 2000.0f};
constexpr glm::vec2 kTopLeft{50.0f, 1950.0f};
constexpr glm::vec2 kTopRight{950.0f, 1950.0f};
constexpr glm::vec2 kBotLeft{50.0f, 50.0f};
constexpr glm::vec2 kBotRight{950.0f, 50.0f};
constexpr glm::vec2 kMiddle{500.0f, 1000.0f};
// At 1450 of 2000 the point lies at 72.5% of the height: too low for a top corner with topOffset
// 0, but inside one with 0.1.
constexpr glm::vec2 kBelowTop{950.0f, 1450.0f};  // a top corner only with a free top area
// Corner releases in a row: kShort opens the panel once the code has been accepted, kLong opens
// the prompt before that.
constexpr int kShort = 3;
constexpr int kLong = 6;
// Added to the number taken from the date to form the password seed, so another offset gives other
// codes for the same day.
constexpr int64_t kOffset = 1234;

Engine::WallTime Utc(std::chrono::sys_days day, std::chrono::seconds time = 0s) {
    return Engine::WallTime(day) + time;
}

class CheatCodeTest : public Testing::SceneTest {
protected:
    CheatCodeTest() {
        Engine::Application::SetStore(&store);
        Engine::Application::SetScreenSize(kScreen);
        // The object stays inactive until Setup has passed in the two counts and the offset, so
        // the component becomes active with its settings in place.
        Engine::GameObject& object = MakeInactive("CheatCode");
        cheat = &object.AddComponent<CheatCode>();
        cheat->Setup({kShort, kLong, kOffset});
        object.SetActive(true);
    }
    // The body runs before the member store is destroyed, so the application is not left pointing
    // at a dead store. The scene belongs to the base class and goes later still.
    ~CheatCodeTest() override { Engine::Application::SetStore(nullptr); }

    void Release(std::span<const glm::vec2> points) {
        for (const glm::vec2 point : points) cheat->OnPointerRelease(point, kScreen);
    }
    void Series(glm::vec2 point, int count) {
        for (int i = 0; i < count; ++i) cheat->OnPointerRelease(point, kScreen);
    }
    // Takes the full route to an accepted code and hides the panel again. It needs the top right
    // corner enabled and no code accepted yet, because afterwards the short series already opens
    // the panel. A failed ASSERT leaves only this helper, so the caller has to check
    // HaveInputPassword itself.
    void AcceptCode() {
        cheat->OnPointerRelease(kMiddle, kScreen);
        Series(kTopRight, kLong);
        cheat->SetPasswordText(cheat->GetOTPPassword());
        cheat->CheckPassword();
        ASSERT_EQ(cheat->showCheatCodeState(), State::ShowCheatCode);
        cheat->SetCheatCodeState(State::Hide);
    }
    // Copies the texts in panel order, so a list taken earlier does not change when entries are
    // added, removed or renamed.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CheatCode::Entry& entry : cheat->Entries()) texts.push_back(entry->buttonText);
        return texts;
    }

    Engine::MemoryStoredSettings store;
    // Not owned here: the component belongs to its game object in the scene.
    CheatCode* cheat = nullptr;
};

// One run of releases with the settings before it and the outcome after it. The field accepted
// says whether the code has been taken beforehand, and counter is the TestIndex expected at the
// end.
struct AccessCase {
    const char* name;
    int positionActivate;
    float topOffset;
    bool accepted;
    std::vector<glm::vec2> releases;
    State state;
    int counter;
};

TEST_F(CheatCodeTest, CornerReleasesOpenThePromptOrThePanel) {
    // Repeats the cycle until there are enough points, then cuts the surplus: a cycle of two with
    // a count of 3 yields four points and keeps three. The cycle must not be empty, or the loop
    // would not end.
    const auto repeat = [](std::initializer_list<glm::vec2> cycle, int count) {
        std::vector<glm::vec2> points;
        while (static_cast<int>(points.size()) < count) {
            for (glm::vec2 point : cycle) points.push_back(point);
        }
        points.resize(static_cast<size_t>(count));
        return points;
    };
    const int defaults = CheatCode::TopRight | CheatCode::BotLeft;
    // Five corner releases, one in the middle, then five more: ten in all, yet the middle one
    // restarts the count, so it ends at 5 and the prompt stays shut.
    std::vector<glm::vec2> interrupted = repeat({kTopRight}, kLong - 1);
    interrupted.push_back(kMiddle);
    for (int i = 0; i < kLong - 1; ++i) interrupted.push_back(kBotLeft);
    // The sixth release opens the prompt and sets the count to 0; the seventh hides the prompt and
    // counts as 1.
    std::vector<glm::vec2> pastPrompt = repeat({kTopRight}, kLong + 1);
    // Cases that need the accepted code come last, because nothing in the loop takes it back. With
    // the code, four releases open the panel at the third and leave a count of 1.
    const AccessCase cases[] = {
        {"long series in both default corners", defaults, 0.0f, false,
         repeat({kTopRight, kBotLeft}, kLong), State::ShowPasswordInput, 0},
        {"short series without the code", defaults, 0.0f, false, repeat({kBotLeft}, kShort),
         State::Hide, kShort},
        {"disabled corners restart the count", defaults, 0.0f, false,
         repeat({kTopLeft, kBotRight}, kLong), State::Hide, 0},
        {"top left when enabled", CheatCode::TopLeft, 0.0f, false, repeat({kTopLeft}, kLong),
         State::ShowPasswordInput, 0},
        {"bottom right when enabled", CheatCode::BotRight, 0.0f, false, repeat({kBotRight}, kLong),
         State::ShowPasswordInput, 0},
        {"a middle release mid-series", defaults, 0.0f, false, interrupted, State::Hide, kLong - 1},
        {"below the top corner without a free top area", defaults, 0.0f, false,
         repeat({kBelowTop}, kLong), State::Hide, 0},
        {"below the top corner with a free top area", defaults, 0.1f, false,
         repeat({kBelowTop}, kLong), State::ShowPasswordInput, 0},
        {"a further corner tap hides the prompt", defaults, 0.0f, false, pastPrompt, State::Hide,
         1},
        {"short series with the code", defaults, 0.0f, true, repeat({kBotLeft}, kShort),
         State::ShowCheatCode, 0},
        {"long series with the code opens at the short one", defaults, 0.0f, true,
         repeat({kTopRight}, kShort + 1), State::ShowCheatCode, 1},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // AcceptCode taps the top right corner, so that corner is enabled and the state reset
        // before the case's own settings go in.
        cheat->positionActivate = CheatCode::TopRight;
        cheat->topOffset = 0.0f;
        cheat->SetCheatCodeState(State::Hide);
        if (c.accepted && !cheat->HaveInputPassword()) AcceptCode();
        ASSERT_EQ(cheat->HaveInputPassword(), c.accepted) << "cases without the code come first";
        // Clears the count left by the case before; the 3 left by a short series, for instance,
        // would otherwise carry over.
        cheat->OnPointerRelease(kMiddle, kScreen);
        cheat->positionActivate = c.positionActivate;
        cheat->topOffset = c.topOffset;
        Release(c.releases);
        EXPECT_EQ(cheat->showCheatCodeState(), c.state);
        EXPECT_EQ(cheat->TestIndex(), c.counter);
    }
}

TEST_F(CheatCodeTest, TheFrameReleasesOfThePointerCount) {
    Engine::Input& input = scene.GetInput();
    // A release takes two frames, one with the touch begun and one with it ended, so each phase is
    // seen by a frame of its own.
    for (int i = 0; i < kLong; ++i) {
        input.SetTouches({Engine::Touch{0, kBotLeft, {}, Engine::TouchPhase::Began}});
        RunFrames(1);
        input.SetTouches({Engine::Touch{0, kBotLeft, {}, Engine::TouchPhase::Ended}});
        RunFrames(1);
    }
    // Without this the ended touch would still be set in the frame run below and might count as a
    // seventh release, which hides the prompt.
    input.SetTouches({});
    EXPECT_EQ(cheat->showCheatCodeState(), State::ShowPasswordInput);
    EXPECT_FALSE(input.PointerEventsEnabled()) << "the game gets no pointer while it is shown";
    // The blanks show that the typed text is trimmed, and the frame does the check without a call
    // to CheckPassword.
    cheat->SetPasswordText(" " + cheat->GetOTPPassword() + " ");
    RunFrames(1);
    EXPECT_EQ(cheat->showCheatCodeState(), State::ShowCheatCode) << "checked every frame";
    cheat->SetCheatCodeState(State::Hide);
    EXPECT_TRUE(input.PointerEventsEnabled());
}

TEST_F(CheatCodeTest, TheCodeIsTheSeedsDigestAndChangesAtUtcMidnight) {
    using std::chrono::December;
    using std::chrono::January;
    // Computed apart from the game: SHA-256 of the seed as 8 bytes, big-endian, cut as RFC 4226.
    EXPECT_EQ(VarnelModules::OneTimePassword(Utc(2026y / December / 24, 13h), kOffset), "215136");
    // The next UTC day gives an unrelated code under the same offset; the line after it varies
    // both the date and the offset.
    EXPECT_EQ(VarnelModules::OneTimePassword(Utc(2026y / December / 25), kOffset), "660040");
    EXPECT_EQ(VarnelModules::OneTimePassword(Utc(2026y / January / 1), 7340213), "510036");
    // December 24, 2026 is day 20811 since 1970, and 20811 * 24 = 499464: the hours up to that UTC
    // midnight. The last second of the day still yields the same seed.
    EXPECT_EQ(VarnelModules::PasswordSeed(Utc(2026y / December / 24, 86399s), kOffset),
              499464 + kOffset);

    clock.SetUtcOffset(5h);  // local midnight is 19:00 UTC
    clock.SetUtc(Utc(2026y / December / 24, 18h + 59min));
    const std::string before = cheat->GetOTPPassword();
    clock.SetUtc(Utc(2026y / December / 24, 19h + 1min));
    EXPECT_EQ(cheat->GetOTPPassword(), before) << "local midnight changes nothing";
    // One second before UTC midnight the old code still holds. At midnight it becomes 660040, the
    // known answer for December 25 with the offset the fixture passed to Setup.
    clock.SetUtc(Utc(2026y / December / 24, 23h + 59min + 59s));
    EXPECT_EQ(cheat->GetOTPPassword(), before);
    clock.SetUtc(Utc(2026y / December / 25));
    EXPECT_EQ(cheat->GetOTPPassword(), "660040");
}

// What the testers' tool prints for the day under the offset in its environment.
std::string ToolCode(std::string_view day, std::string_view offset) {
    // The offset is set in the environment of this one command. The program path is quoted and may
    // contain spaces; day and offset are not, so they must be plain text such as 2027-01-01 and
    // -77.
    const std::string command = fmt::format("SIEGEWORKS_CHEAT_PASSWORD_OFFSET={} '{}' --date {}",
                                            offset, SIEGEWORKS_DEVCODE, day);
    // The deleter closes the pipe on each return path and is not called for a null pointer.
    // Neither of the two error texts can equal a code, so a failed run shows up in the caller's
    // comparison.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "no tool";
    std::array<char, 64> line{};
    if (!std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) return "no output";
    std::string code(line.data());
    // fgets keeps the line break, which would make the comparison with the bare code fail.
    if (!code.empty() && code.back() == '\n') code.pop_back();
    return code;
}

TEST_F(CheatCodeTest, TheToolPrintsTheCodeThePanelTakes) {
    using std::chrono::December;
    using std::chrono::January;
    // Each date appears as text for the tool and as a calendar day for the game. The offsets
    // include a negative one and one too large for 32 bits.
    const struct {
        const char* day;
        std::chrono::sys_days date;
        int64_t offset;
    } days[] = {{"2026-12-24", 2026y / December / 24, kOffset},
                {"2026-12-25", 2026y / December / 25, kOffset},
                {"2027-01-01", 2027y / January / 1, -77},
                {"2026-01-01", 2026y / January / 1, 9'000'000'000}};
    for (const auto& day : days) {
        SCOPED_TRACE(day.day);
        // The tool is given only a date while the game is asked at 23:00 UTC, so the two agree
        // only if the time of day plays no part.
        EXPECT_EQ(ToolCode(day.day, std::to_string(day.offset)),
                  VarnelModules::OneTimePassword(Utc(day.date, 23h), day.offset));
    }
}

TEST_F(CheatCodeTest, OnlyTheCodeOpensThePanel) {
    // Fixes the day to one whose code under kOffset is known from the test above: 215136.
    clock.SetUtc(Utc(std::chrono::sys_days(2026y / std::chrono::December / 24)));
    const struct {
        std::string typed;
        bool opens;
    } cases[] = {
        {"215137", false}, {"21513", false}, {"", false}, {" 215136 ", true}, {"215136\t", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        cheat->SetCheatCodeState(State::ShowPasswordInput);
        cheat->SetPasswordText(c.typed);
        cheat->CheckPassword();
        EXPECT_EQ(cheat->HaveInputPassword(), c.opens);
        // A wrong code leaves the prompt open, so the player can type again.
        EXPECT_EQ(cheat->showCheatCodeState(),
                  c.opens ? State::ShowCheatCode : State::ShowPasswordInput);
        if (c.opens) break;
    }
}

TEST_F(CheatCodeTest, StateChangesRaiseTheirEvents) {
    std::vector<std::string> raised;
    auto open = cheat->onCheatCodeOpen.Connect([&] { raised.push_back("open"); });
    auto close = cheat->onCheatCodeClose.Connect([&] { raised.push_back("close"); });
    auto change = cheat->onCheatCodeStateChange.Connect(
        [&](State state) { raised.push_back("state " + std::to_string(static_cast<int>(state))); });
    cheat->SetCheatCodeState(State::ShowPasswordInput);
    cheat->SetCheatCodeState(State::ShowCheatCode);
    cheat->SetCheatCodeState(State::Hide);
    // Opening raises onCheatCodeOpen before the state change, closing raises onCheatCodeClose
    // after it, and the prompt raises the state change alone. The numbers are the enum values:
    // Hide 0, ShowPasswordInput 1, ShowCheatCode 2.
    EXPECT_EQ(raised, (std::vector<std::string>{"state 1", "open", "state 2", "state 0", "close"}));
    // This flag records that the panel was open at some time, so hiding it does not reset it.
    EXPECT_TRUE(cheat->haveOpenedCheatCode);
}

TEST_F(CheatCodeTest, AnEntryAddedAgainReplacesTheOldAndMovesToTheEnd) {
    int pressed = 0;
    cheat->AddCheatCodeButton("Alpha", [&](CheatCode::CheatCodeParam&) { pressed = 1; });
    cheat->AddCheatCodeButton("Beta", {});
    cheat->AddCheatCodeButton("Alpha", [&](CheatCode::CheatCodeParam&) { pressed = 2; });
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Alpha"), 1);
    // The component brings entries of its own, so only the tail of the list is compared. The size
    // is asserted first because size() - 2 would wrap around on a shorter list.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Beta");
    EXPECT_EQ(texts.back(), "Alpha");
    cheat->Press(*cheat->GetCheatCodeParam("Alpha"));
    // A result of 2 shows that the callback was replaced too, not just the position in the list.
    EXPECT_EQ(pressed, 2);
    cheat->RemoveCheatCodeButtonByName("Alpha");
    EXPECT_EQ(cheat->GetCheatCodeParam("Alpha"), nullptr);
}

TEST_F(CheatCodeTest, TheSearchIgnoresLetterCase) {
    // The two texts hold the search word at the end and at the start, so a match anywhere counts,
    // and results keep the order in which entries were added.
    cheat->AddCheatCodeButtonWithInput("Add Gold", {}, {{"", "10000"}});
    cheat->AddCheatCodeButton("Golden Hour", {});
    for (const char* search : {"gold", "GOLD", "gOlD"}) {
        cheat->SetSearchText(search);
        std::vector<std::string> shown;
        for (const CheatCode::CheatCodeParam* entry : cheat->SearchedEntries()) {
            shown.push_back(entry->buttonText);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"Add Gold", "Golden Hour"})) << search;
    }
    cheat->SetSearchText("");
    EXPECT_EQ(cheat->SearchedEntries().size(), cheat->Entries().size());
}

// Has one member for each of six field types, with starting values that differ from those the test
// enters.
struct Record {
    bool flag = false;
    int count = 3;
    int64_t ticks = 5;
    float share = 0.5f;
    double exact = 0.25;
    std::string name = "first";
};

TEST_F(CheatCodeTest, ObjectEntriesEditTheFieldsAndToggleOutOfSight) {
    Record record;
    int changes = 0;
    // The fields hold addresses into record, so record must outlive every press that reads or
    // writes through them.
    const std::vector<CheatCode::ObjectField> fields{
        {"flag", &record.flag},   {"count", &record.count}, {"ticks", &record.ticks},
        {"share", &record.share}, {"exact", &record.exact}, {"name", &record.name}};
    const auto add = [&] { cheat->AddCheatCodeFromObject("Record", fields, [&] { ++changes; }); };
    add();
    // A bool entry carries its value in its text, so a lookup needs the current value; the other
    // entries keep a fixed text and hold the value in their input.
    CheatCode::CheatCodeParam* flag = cheat->GetCheatCodeParam("Record/flag: False");
    ASSERT_NE(flag, nullptr);
    cheat->Press(*flag);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(flag->buttonText, "Record/flag: True");

    // 9000000000 does not fit in 32 bits, so ticks must be parsed as 64 bits. 0.75 and -1.5 are
    // exact in binary, which allows comparing them with ==.
    const struct {
        const char* field;
        const char* input;
    } edits[] = {{"Record/count", "42"},
                 {"Record/ticks", "9000000000"},
                 {"Record/share", "0.75"},
                 {"Record/exact", "-1.5"},
                 {"Record/name", "second"}};
    for (const auto& edit : edits) {
        CheatCode::CheatCodeParam* entry = cheat->GetCheatCodeParam(edit.field);
        ASSERT_NE(entry, nullptr) << edit.field;
        ASSERT_EQ(entry->inputParams.size(), 1u);
        EXPECT_EQ(entry->inputParams[0].label, edit.field);
        entry->inputParams[0].value = edit.input;
        cheat->Press(*entry);
    }
    EXPECT_EQ(record.count, 42);
    EXPECT_EQ(record.ticks, 9000000000);
    EXPECT_EQ(record.share, 0.75f);
    EXPECT_EQ(record.exact, -1.5);
    EXPECT_EQ(record.name, "second");
    // One call for the flag and one for each of the five edits.
    EXPECT_EQ(changes, 6);

    // Trailing letters, a word, no text and a number out of range: each leaves 42 in place and
    // logs one failure, which makes the four counted below.
    for (const char* bad : {"12abc", "nan", "", "1e999"}) {
        CheatCode::CheatCodeParam* count = cheat->GetCheatCodeParam("Record/count");
        count->inputParams[0].value = bad;
        cheat->Press(*count);
        EXPECT_EQ(record.count, 42) << bad;
    }
    EXPECT_EQ(changes, 6) << "a failed parse changes nothing";
    EXPECT_EQ(log.Count("\"Record/count\" failed"), 4u);

    // A re-open after the change: one entry per field, with the value as it is now.
    add();
    std::vector<std::string> texts = Texts();
    // Counts by prefix because the full text changes with the value: a leftover "Record/flag:
    // False" next to the new entry would give 2.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.starts_with("Record/flag"); }),
              1);
    EXPECT_NE(cheat->GetCheatCodeParam("Record/flag: True"), nullptr);
    EXPECT_EQ(cheat->GetCheatCodeParam("Record/count")->inputParams[0].value, "42");

    // Pressing this entry removes the field entries and pressing it again adds them back. The
    // entry itself stays, so the pointer serves for both presses although its text changes.
    CheatCode::CheatCodeParam* toggle = cheat->GetCheatCodeParam("Toggle Record Params");
    ASSERT_NE(toggle, nullptr);
    cheat->Press(*toggle);
    EXPECT_EQ(toggle->buttonText, "Toggle Record Params: False");
    EXPECT_EQ(cheat->GetCheatCodeParam("Record/count"), nullptr);
    EXPECT_EQ(cheat->GetCheatCodeParam("Record/flag: True"), nullptr);
    cheat->Press(*toggle);
    EXPECT_EQ(toggle->buttonText, "Toggle Record Params: True");
    texts = Texts();
    ASSERT_GE(texts.size(), fields.size());
    EXPECT_EQ(texts.back(), "Record/name") << "shown again at the end";
    EXPECT_NE(cheat->GetCheatCodeParam("Record/flag: True"), nullptr);
}

TEST_F(CheatCodeTest, ADropDownOutsideItsOptionsSelectsNothing) {
    int chosen = -1;
    CheatCode::CheatCodeParam& entry = cheat->AddCheatCodeButtonWithDropdown(
        "Group", [&](CheatCode::CheatCodeParam& e) { chosen = e.dropdownParam.value; }, {"A", "B"},
        -1);
    EXPECT_EQ(entry.dropdownParam.selected(), nullptr);
    // Index 2 is one past the last of the two options, the other edge beside the -1 above.
    entry.dropdownParam.value = 2;
    EXPECT_EQ(entry.dropdownParam.selected(), nullptr);
    cheat->ToggleOptions(entry);
    EXPECT_TRUE(entry.dropdownParam.isShowOption);
    // A refused choice does not run the callback: it would have copied the entry's value into
    // chosen, which is still -1. A valid choice stores the index, runs the callback and closes the
    // list.
    EXPECT_FALSE(cheat->ChooseOption(entry, 2));
    EXPECT_EQ(chosen, -1);
    EXPECT_TRUE(cheat->ChooseOption(entry, 1));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(entry.dropdownParam.isShowOption);
    ASSERT_NE(entry.dropdownParam.selected(), nullptr);
    EXPECT_EQ(*entry.dropdownParam.selected(), "B");
}

TEST_F(CheatCodeTest, RaisedErrorsAreCaughtAndLoggedWithTheEntryAndAStackTrace) {
    // No test adds this entry; the component provides it.
    CheatCode::CheatCodeParam* raise = cheat->GetCheatCodeParam("Create Exception!!!!!");
    ASSERT_NE(raise, nullptr);
    const std::vector<std::string>& options = raise->dropdownParam.options;
    EXPECT_EQ(options, (std::vector<std::string>{"Exception", "OutOfRange", "Null"}));
    for (int kind = 0; kind < 3; ++kind) {
        // Emptying the log for each kind lets the count below show that one error makes exactly
        // one exception line.
        log.Clear();
        cheat->SetCheatCodeState(State::ShowCheatCode);
        // The choice counts as made even though the callback raised an error, so the result is
        // true.
        EXPECT_TRUE(cheat->ChooseOption(*raise, kind));
        const std::vector<std::string> lines = log.Lines(Engine::LogType::Exception);
        ASSERT_EQ(lines.size(), 1u) << kind;
        EXPECT_NE(lines[0].find("\"Create Exception!!!!!\" failed"), std::string::npos);
        if (kind == 0) {
            EXPECT_NE(lines[0].find("Cheat Code Exception"), std::string::npos);
        }
        // Reads the newest log entry, so the exception must also be the last thing logged.
        EXPECT_FALSE(log.Entries().back().stackTrace.empty());
        EXPECT_EQ(cheat->showCheatCodeState(), State::ShowCheatCode) << "the panel stays open";
    }
}

}  // namespace
