/*
 * Runs the events command against a log written to a temporary directory and checks its exit code,
 * output and error text. Three rows from different backends are enough to tell the name, backend
 * and tail filters apart. The CSV output is read back with the CSV and JSON parsers, so the
 * quoting is tested as a round trip.
 */
#include "app/events_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/csv_reader.h"
#include "tests/support/command_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Only the backend, name and parameters vary between the rows; the rest is fixed.
Varnel::EventLogRow Row(std::string backend, std::string name, Varnel::AnalyticParams params) {
    return {0,    std::move(backend),    std::move(name), 0.25, std::move(params),
            12.5, "2026-12-24T00:00:00Z"};
}

TEST(EventsCommand, PrintsTheLogFilteredAsTextOrCsv) {
    Testing::TempDir data;
    {
        // The inner block ends this writer's life before a command reads the same directory.
        Varnel::EventLog log(data.Root());
        log.Append(Row("firebase", "rev_full_ad", {{"ad_unit_id", std::string("a, \"b\"")}}));
        log.Append(Row("facebook", "rev_full_ad", {{"count", 2}}));
        log.Append(Row("adjust", "ad_revenue", {{"revenue", 0.25}}));
    }
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments{"events", "--data-dir", data.Root().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Testing::RunCommand(AddEventsCommand, std::move(arguments));
    };
    const auto text = run({"--name", "rev_full_ad", "--backend", "facebook"});
    EXPECT_EQ(text.exitCode, 0) << text.errors;
    EXPECT_NE(text.output.find("facebook   rev_full_ad"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("count=2:int"), std::string::npos);
    // The firebase row has the same event name, so only the backend filter can have dropped it.
    EXPECT_EQ(text.output.find("firebase"), std::string::npos);

    const auto csv = run({"--csv", "--tail", "2"});
    const auto rows = VarnelModules::ReadCsv(csv.output).rows;
    ASSERT_EQ(rows.size(), 3u) << csv.output;  // the header and the newest two
    EXPECT_EQ(rows[0][1], "backend");
    // The tail of 2 cuts off the first of the three rows and keeps the order of writing.
    EXPECT_EQ(rows[1][1], "facebook");
    const auto params = nlohmann::json::parse(rows[1][4]);
    EXPECT_EQ(params[0]["name"], "count");
    EXPECT_EQ(params[0]["type"], "int");

    const auto quoted = run({"--csv", "--backend", "firebase"});
    const auto firebase = VarnelModules::ReadCsv(quoted.output).rows;
    ASSERT_EQ(firebase.size(), 2u);
    // The comma and the quotes have to survive both the JSON and the CSV escaping.
    EXPECT_EQ(nlohmann::json::parse(firebase[1][4])[0]["value"], "a, \"b\"");

    Testing::TempDir empty;
    const auto missing =
        Testing::RunCommand(AddEventsCommand, {"events", "--data-dir", empty.Root().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("no event log"), std::string::npos) << missing.errors;
}

}  // namespace
