/*
 * Tests the path from CSV text to a typed list. Headers are normalised and matched with the field
 * names bound in RowFields, each cell is converted according to its field's type, and
 * ParseCSVTextToAsset replaces the target list and logs how many rows changed. A small SheetRow
 * type with its own bindings stands beside the real UnitConfig, so that each kind of field can be
 * tried alone. A fault in the text or in a cell fails the import as a whole and leaves the old
 * list in place.
 */
#include "config/google_sheet_utility.h"

#include <gtest/gtest.h>

#include "config/unit_config.h"
#include "tests/support/log_capture.h"

namespace Varnel::SheetTesting {

// Has one field for each kind of conversion under test: text, int, float, bool, enum and a list
// filled from repeated columns.
struct SheetRow {
    std::string label;
    int count = 0;
    float ratio = 0.0f;
    bool isOn = false;
    UnitType kind = UnitType::Archer;  // not None, so that "keeps the default" shows
    std::vector<int> steps;
};

}  // namespace Varnel::SheetTesting

// A specialisation must be declared before its first use and in a namespace that encloses the
// template, so Varnel is closed above and reopened below.
template <>
std::span<const VarnelModules::FieldBinding<Varnel::SheetTesting::SheetRow>>
VarnelModules::RowFields<Varnel::SheetTesting::SheetRow>() {
    using Varnel::SheetTesting::SheetRow;
    // Static, because the returned span merely points at these bindings and must stay valid after
    // the call.
    static const std::vector<FieldBinding<SheetRow>> fields = {
        Bind<SheetRow>("label", &SheetRow::label), Bind<SheetRow>("count", &SheetRow::count),
        Bind<SheetRow>("ratio", &SheetRow::ratio), Bind<SheetRow>("isOn", &SheetRow::isOn),
        Bind<SheetRow>("kind", &SheetRow::kind),   Bind<SheetRow>("steps", &SheetRow::steps),
    };
    return fields;
}

namespace Varnel {
namespace {

using SheetTesting::SheetRow;
using namespace VarnelModules;
using namespace VarnelModules::GoogleSheetUtility;

TEST(SheetHeaders, NormaliseToTheFieldName) {
    // Blanks go and letters become lower case. A bracketed span is removed only if it is closed
    // and not empty, so the empty pair and the unclosed bracket stay.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Attack Speed (x100)", "attackspeed"}, {"  Hit Point ", "hitpoint"},
        {"AOE (x100) (note)", "aoe(note)"},  // only the first bracketed span goes
        {"Empty () Parens", "empty()parens"},   {"Unclosed (note", "unclosed(note"},
        {"attackSpeed", "attackspeed"},
    };
    for (auto [header, expected] : cases) EXPECT_EQ(NormaliseHeader(header), expected) << header;
}

TEST(SheetHeaders, BalanceHeadersReachTheirFields) {
    const CsvTable table = {{"Attack Speed (x100)", "Cooldown Attack (s)", "Unit Type", "Notes"},
                            {"120", "1.5", " Cannon ", "ignored"}};
    const auto result = ConvertTable<UnitConfig>(table);
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.rows.size(), 1u);
    // The x100 in the header is dropped as a note and does not scale the value: 120 stays 120.
    EXPECT_EQ(result.rows[0].attackSpeed, 120.0f);
    EXPECT_EQ(result.rows[0].cooldownAttack, 1.5f);
    EXPECT_EQ(result.rows[0].unitType, UnitType::Cannon);
}

TEST(SheetCells, ConvertByFieldType) {
    const struct {
        std::string_view cell;
        CellConversion result;
        int count;
        float ratio;
        bool isOn;
        UnitType kind;
    } cases[] = {
        {"", CellConversion::Set, 0, 0.0f, false, UnitType::Archer},
        {"12", CellConversion::Set, 12, 12.0f, true, UnitType::Archer},
        {" -3 ", CellConversion::Set, -3, -3.0f, true, UnitType::Archer},
        {"FALSE", CellConversion::Invalid, 0, 0.0f, true, UnitType::Archer},
        {"sniper", CellConversion::Invalid, 0, 0.0f, true, UnitType::Sniper},
    };
    for (const auto& c : cases) {
        int count = 0;
        float ratio = 0.0f;
        bool isOn = false;
        // Starts at a value other than None, so that an enum left untouched can be told from one
        // that was reset.
        UnitType kind = UnitType::Archer;
        EXPECT_EQ(SetFieldValue(c.cell, count), c.result) << c.cell;
        SetFieldValue(c.cell, ratio);
        SetFieldValue(c.cell, isOn);
        SetFieldValue(c.cell, kind);
        EXPECT_EQ(count, c.count) << c.cell;
        EXPECT_EQ(ratio, c.ratio) << c.cell;
        EXPECT_EQ(isOn, c.isOn) << c.cell;
        EXPECT_EQ(kind, c.kind) << c.cell;
    }
    float ratio = 0.0f;
    EXPECT_EQ(SetFieldValue("2.75", ratio), CellConversion::Set);
    EXPECT_EQ(ratio, 2.75f);
    // A number followed by other text is refused as a whole, not read up to the x.
    EXPECT_EQ(SetFieldValue("1.5x", ratio), CellConversion::Invalid);
    UnitType kind = UnitType::None;
    EXPECT_EQ(SetFieldValue(" Ham mer ", kind), CellConversion::Set);  // blanks removed
    EXPECT_EQ(kind, UnitType::Hammer);
    // A blank enum cell is neither set nor invalid: the caller's value stays, and no error is due.
    EXPECT_EQ(SetFieldValue("   ", kind), CellConversion::Unset);
    EXPECT_EQ(SetFieldValue("Dragon", kind), CellConversion::Invalid);
}

TEST(SheetRows, BlankRowsAreDroppedEvenWithTextInUnmatchedColumns) {
    // Of five data rows three remain. The note stands in a column without a field, so its row
    // counts as blank, while the last row survives through its count alone. A row shorter than the
    // header is fine.
    const CsvTable table = {{"Label", "Count", "Comment"},
                            {"a", "1", ""},
                            {"", "  ", "a note"},
                            {"b", "2"},
                            {},
                            {"", "3", ""}};
    const auto result = ConvertTable<SheetRow>(table);
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[0].label, "a");
    EXPECT_EQ(result.rows[1].count, 2);
    EXPECT_EQ(result.rows[2].count, 3);
    EXPECT_EQ(result.rows[2].kind, UnitType::Archer);  // no kind column: the default stays
}

TEST(SheetRows, RepeatedColumnsFillAListInColumnOrder) {
    // All three Steps headers normalise to one name, so each row gets three entries. An empty cell
    // and a cell missing from a short row both become 0, which keeps positions aligned with the
    // columns.
    const CsvTable table = {{"Steps", "Label", "Steps (2)", "Steps"}, {"4", "x", "5", ""}, {"7"}};
    const auto result = ConvertTable<SheetRow>(table);
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].steps, (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(result.rows[1].steps, (std::vector<int>{7, 0, 0}));
}

TEST(SheetRows, BadCellsAndMissingHeadersFail) {
    EXPECT_EQ(ConvertTable<SheetRow>({}).error, "no header row");
    const auto result = ConvertTable<SheetRow>({{"Label", "Count"}, {"a", "1"}, {"b", "two"}});
    // The header is row 1, so the second data row is row 3, as a spreadsheet would number it.
    EXPECT_EQ(result.error, "row 3, column \"Count\": \"two\" is not a valid int");
    // The valid row before the fault is dropped as well.
    EXPECT_TRUE(result.rows.empty());
}

// Builds rows that differ just in their count, so a change count can be worked out by eye.
std::vector<SheetRow> Rows(std::initializer_list<int> counts) {
    std::vector<SheetRow> rows;
    for (int count : counts) {
        SheetRow row;
        row.count = count;
        rows.push_back(row);
    }
    return rows;
}

TEST(SheetChangeCount, CountsRowsThatDifferPlusTheLengthDifference) {
    const auto a = Rows({1, 2, 3});
    const auto b = Rows({1, 9, 3, 4, 5});
    const auto same = Rows({1, 2, 3});
    EXPECT_EQ(CalculateChange(&a, &same), 0);
    // Position 1 differs, 2 against 9, and the longer list has two extra rows: 1 + 2 = 3, in
    // either direction. A null list counts as empty.
    EXPECT_EQ(CalculateChange(&a, &b), 3);
    EXPECT_EQ(CalculateChange(&b, &a), 3);
    EXPECT_EQ(CalculateChange<SheetRow>(nullptr, &b), 5);
    EXPECT_EQ(CalculateChange<SheetRow>(&a, nullptr), 3);
    EXPECT_EQ(CalculateChange<SheetRow>(nullptr, nullptr), 0);
}

TEST(SheetImport, ReplacesTheListAndLogsTheChangeCount) {
    Testing::LogCapture log;
    std::vector<SheetRow> list;
    bool completed = false;
    const std::string csv = "Label,Count\na,1\nb,2\n";
    // The completion callback is optional; the later imports leave it out.
    ASSERT_TRUE(ParseCSVTextToAsset(csv, "Sheet", list, [&](bool ok) { completed = ok; }));
    EXPECT_TRUE(completed);
    EXPECT_EQ(list.size(), 2u);
    ASSERT_TRUE(ParseCSVTextToAsset(csv, "Sheet", list));
    ASSERT_TRUE(ParseCSVTextToAsset(csv + "c,3\n", "Sheet", list));
    // The first import fills an empty list and counts 2, the repeat finds nothing new, and the
    // third adds one row.
    EXPECT_EQ(log.Lines(Engine::LogType::Log),
              (std::vector<std::string>{"Sheet Change Count: 2", "Sheet Change Count: 0",
                                        "Sheet Change Count: 1"}));
}

TEST(SheetImport, AFailedImportKeepsTheOldListAndLogsNoCount) {
    Testing::LogCapture log;
    std::vector<SheetRow> list = Rows({5});
    // This text fails at cell conversion and the next at CSV reading, for its unclosed quote; both
    // must leave the row with count 5 untouched.
    EXPECT_FALSE(ParseCSVTextToAsset("Label,Count\na,x\n", "Sheet", list));
    EXPECT_FALSE(ParseCSVTextToAsset("Label,Count\n\"a,1\n", "Sheet", list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].count, 5);
    EXPECT_FALSE(log.Contains("Change Count"));
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace Varnel
