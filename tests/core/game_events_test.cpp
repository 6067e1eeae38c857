/*
 * Checks that typed game events survive the trip through the untyped slots of EventParam, and that
 * the declared events, docs/guide.md and core/event_list.h agree. PackEvent and ReadEvent are
 * tried on values first, with a null slot accepted or fatal depending on how the event describes
 * it. The later tests walk the declared types with Events::ForEach and compare them with text read
 * from the source tree, so adding or renaming an event means changing all three places.
 */
#include "core/game_events.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "tests/support/source_tree.h"

namespace {

namespace Events = Varnel::GameEvents;
using Varnel::EventParam;
using Varnel::EventValue;
using Varnel::ReadEvent;
using Varnel::SlotUse;
using Varnel::UnitTeam;
using Varnel::UnitType;

TEST(GameEvents, PackFillsTheSlotsInOrderAndReadReturnsTheFields) {
    const EventParam upgrade = Varnel::PackEvent(Events::UnitUpgrade{UnitType::Tanker, 40, 3});
    EXPECT_EQ(upgrade.p0.As<UnitType>(), UnitType::Tanker);
    EXPECT_EQ(upgrade.p1.As<int>(), 40);
    EXPECT_EQ(upgrade.p2.As<int>(), 3);
    EXPECT_TRUE(upgrade.p3.IsNull() && upgrade.p4.IsNull());
    const auto read = ReadEvent<Events::UnitUpgrade>(upgrade);
    EXPECT_EQ(read.unitType, UnitType::Tanker);
    EXPECT_EQ(read.goldRequired, 40);
    EXPECT_EQ(read.levels, 3);

    const glm::vec3 spot{1.0f, 0.0f, -2.0f};
    const auto hit = ReadEvent<Events::CannonHitPosition>(
        Varnel::PackEvent(Events::CannonHitPosition{UnitTeam::Enemy, 30, 2.5f, spot}));
    EXPECT_EQ(hit.team, UnitTeam::Enemy);
    EXPECT_EQ(hit.damage, 30);
    EXPECT_EQ(hit.radius, 2.5f);
    EXPECT_EQ(hit.position, spot);
}

TEST(GameEvents, OptionalAndUnreadSlotsMayBeNull) {
    // A script may raise "GamePlay.ADD_GOLD" without a source, and the fall of a structure
    // without its instance id, which no handler reads.
    EXPECT_EQ(ReadEvent<Events::AddGold>(EventParam(nullptr, 5)).source, "");
    EXPECT_EQ(ReadEvent<Events::AddGold>(EventParam(nullptr, 5, "FreeGoldAds")).source,
              "FreeGoldAds");
    const auto fallen = ReadEvent<Events::DestroyStructure>(EventParam(nullptr, EventValue(), 35));
    EXPECT_EQ(fallen.reward, 35);
}

// gtest runs suites whose names end in DeathTest before the others. The second call supplies one
// value, so a partly filled payload must stop just as an empty one does.
TEST(GameEventsDeathTest, AMissingRequiredSlotStops) {
    EXPECT_DEATH((void)ReadEvent<Events::UnitDead>(EventParam()), "holds null");
    EXPECT_DEATH((void)ReadEvent<Events::UpgradeIdleGold>(EventParam(nullptr, 10)), "holds null");
}

template <class Slot>
std::string SlotText(size_t index, const Slot& slot) {
    std::string text = fmt::format("p{}: {} {}", index,
                                   Varnel::kEventSlotTypeName<typename Slot::Type>, slot.name);
    if (slot.use == SlotUse::Optional) text += " (may be null)";
    if (slot.use == SlotUse::Unread) text += " (read by no handler)";
    return text;
}

template <class E, size_t... I>
std::vector<std::string> SlotTexts(std::index_sequence<I...>) {
    // An event without payload expands an empty pack and leaves slots unused, hence the attribute.
    // The result is then an empty vector, which CatalogueRow turns into "none".
    [[maybe_unused]] constexpr auto slots = Varnel::EventSlots<E>();
    return {SlotText(I, std::get<I>(slots))...};
}

// The catalogue row of E: name, sender and payload, as the guide shows them.
template <class E>
std::string CatalogueRow() {
    std::string sender = "none";
    // An event type may lack either member. Only the presence of requiredSender counts, not its
    // value.
    if constexpr (requires { E::senderRole; }) sender = std::string(E::senderRole);
    if constexpr (requires { E::requiredSender; }) sender += " (required)";
    const auto slots = SlotTexts<E>(std::make_index_sequence<Varnel::kEventSlotCount<E>>{});
    const std::string payload = slots.empty() ? "none" : fmt::format("{}", fmt::join(slots, "; "));
    return fmt::format("| \"{}\" | {} | {} |", E::name, sender, payload);
}

TEST(GameEvents, TheGuideListsEveryDeclaredEventWithItsPayload) {
    std::ifstream file(Testing::SourceTree() / "docs" / "guide.md");
    ASSERT_TRUE(file) << "docs/guide.md";
    std::vector<std::string> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("| \"")) rows.push_back(line);
    }
    std::set<std::string> declared;
    Events::ForEach([&]<class E>() {
        declared.insert(std::string(E::name));
        const std::string row = CatalogueRow<E>();
        // Only the start has to match, so a guide row may carry further columns after the payload.
        const bool listed = std::ranges::any_of(
            rows, [&](const std::string& line) { return line.starts_with(row); });
        EXPECT_TRUE(listed) << "the guide's catalogue lacks the row starting\n" << row;
    });
    for (const std::string& row : rows) {
        // Position 3 is the first character after the opening quote: in a row starting | "NONE"
        // the closing quote is at 7, which gives 4 characters.
        const std::string name = row.substr(3, row.find('"', 3) - 3);
        EXPECT_TRUE(declared.contains(name)) << name << " is in the guide but not declared";
    }
    // The set merges equal names, so a repeated name leaves it smaller than the tuple of event
    // types.
    EXPECT_EQ(declared.size(), std::tuple_size_v<Events::All>) << "an event is declared twice";
}

TEST(GameEvents, EveryNameOfTheEventListIsDeclared) {
    std::ifstream header(Testing::SourceTree() / "core" / "event_list.h");
    ASSERT_TRUE(header) << "core/event_list.h";
    std::set<std::string> names;
    // Every quoted text there is a name; long ones stand on the line after their constant.
    for (std::string line; std::getline(header, line);) {
        const size_t open = line.find('"');
        if (open != std::string::npos) {
            // Takes the text between the first and the last quote of the line, so the header must
            // keep to one quoted text per line; two would merge into one name.
            names.insert(line.substr(open + 1, line.rfind('"') - open - 1));
        }
    }
    // Equal counts, together with each name being found in declared below, leave no room for a
    // declared event that the header lacks.
    EXPECT_EQ(names.size(), std::tuple_size_v<Events::All>);
    std::set<std::string> declared;
    Events::ForEach([&]<class E>() { declared.insert(std::string(E::name)); });
    for (const std::string& name : names) EXPECT_TRUE(declared.contains(name)) << name;
}

}  // namespace
