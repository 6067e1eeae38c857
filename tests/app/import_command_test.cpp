/*
 * Runs the import command in-process with argument lists, against scratch copies of the content,
 * and checks the exit code, the messages and the table file afterwards. Pages come either from a
 * local file or from a small HTTP server that plays the sheet relay and answers with whatever the
 * test has set. Accepted pages are read back through the CSV reader or the content loader. For
 * refused ones the table is read before and after and has to be identical.
 */
#include "app/import_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/content_loader.h"
#include "config/csv_reader.h"
#include "engine/paths.h"
#include "tests/support/command_run.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using ::Testing::LogCapture;
using ::Testing::ScratchContent;

using ::Testing::CommandRun;

// `siegeworks import` with these arguments, as main runs it.
CommandRun RunImport(std::vector<std::string> arguments) {
    // The subcommand name goes in front, so callers list only the options.
    arguments.insert(arguments.begin(), "import");
    return Testing::RunCommand(AddImportCommand, std::move(arguments));
}

TEST(ImportCommand, AShippedPageIntoAScratchCopyReportsNoChange) {
    const ScratchContent content;
    const std::string page = "tables/balance3_enemy.csv";
    // Read before the import, since the command writes into this same scratch copy.
    const std::string before = content.Read(page);
    LogCapture log;
    const CommandRun run = RunImport({"--content-dir", content.Root().string(), "--table", page,
                                      "--file", (Engine::DefaultContentDir() / page).string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(log.Contains("Balance3 Change Count: 0"));
    EXPECT_EQ(content.Read(page), before);
}

class ImportThroughTheRelay : public testing::Test {
protected:
    // Order matters here: the route is added before the server starts, and the settings are
    // written after it, when the server's URL can be asked for. The rest of the build settings
    // stay as they were in the copy.
    ImportThroughTheRelay() {
        server.Raw().Post("/google-sheets-middleman",
                          [this](const httplib::Request&, httplib::Response& response) {
                              response.status = status;
                              response.set_content(answer, "application/json");
                          });
        server.Start();
        auto settings = nlohmann::json::parse(content.Read("settings/build.json"));
        settings["sheetRelayUrl"] = server.Url("");
        settings["sheetRelayToken"] = "scratch-token";
        content.Write("settings/build.json", settings.dump(2));

        // The shipped page as the relay gives it, with the archer's attack speed changed.
        const auto csv = VarnelModules::ReadCsv(content.Read("tables/balance5_ally.csv"));
        // The table becomes a JSON array of string arrays with the header row first, the shape the
        // import expects from the relay.
        nlohmann::json rows = csv.rows;
        const auto& headers = csv.rows[0];
        // The column is looked up by its header, so the test does not depend on where it stands in
        // the page.
        const size_t speed = static_cast<size_t>(
            std::find(headers.begin(), headers.end(), "Attack Speed (x100)") - headers.begin());
        // Row 0 holds the headers, so index 2 is the second data row. The value is a string like
        // every other cell read from CSV.
        rows[2][speed] = "144";
        answer = rows.dump();
    }

    CommandRun Import(const std::string& url) {
        return RunImport({"--content-dir", content.Root().string(), "--table",
                          "tables/balance5_ally.csv", "--url", url});
    }

    ScratchContent content;
    ::Testing::LocalHttpServer server;
    int status = 200;
    std::string answer;
    LogCapture log;
};

TEST_F(ImportThroughTheRelay, ADownloadedPageFillsTheTableByItsHeaders) {
    const CommandRun run = Import("https://docs.google.com/spreadsheets/d/balance-doc/edit#gid=5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(log.Contains("Balance5 Change Count: 1"));

    // The request must carry the token and the rewritten address: the edit link with gid=5 in its
    // fragment becomes an export link with gid=5 in its query.
    const nlohmann::json body = nlohmann::json::parse(server.LastBody());
    EXPECT_EQ(body.at("token"), "scratch-token");
    EXPECT_EQ(body.at("sheetUrl"),
              "https://docs.google.com/spreadsheets/d/balance-doc/export?format=csv&gid=5");
    EXPECT_EQ(body.at("format"), "jsonarray");
    EXPECT_EQ(server.LastContentType(), "application/json");
    // The token travels in the request body but must not show up in the log.
    EXPECT_FALSE(log.Contains("scratch-token"));

    // Loading the whole content again shows that the written table is still valid and that the new
    // number reaches the unit configuration.
    Varnel::ContentLoadResult loaded = Varnel::LoadContent(content.Root());
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    // The changed page is the one for balance 5, so that set is selected before the archer is
    // looked up.
    loaded.gameConfig.SetBalanceConfig(5);
    const auto* archer = loaded.gameConfig.GetUnitConfig(Varnel::UnitType::Archer, true, false, 3);
    ASSERT_NE(archer, nullptr);
    // The loaded value is the 144 from the cell, not divided by 100 despite the header's wording.
    EXPECT_EQ(archer->attackSpeed, 144.0f);
}

TEST_F(ImportThroughTheRelay, ARefusalOrAnAnswerThatIsNoTableChangesNothing) {
    const std::string before = content.Read("tables/balance5_ally.csv");
    // In turn: an HTTP error whose body is passed on in the message, a JSON object where an array
    // is needed, a JSON null, and an oversized body. The last is 16 << 20 = 16777216 bytes plus
    // one, the smallest size over the limit.
    const struct {
        int status;
        std::string answer;
        std::string_view message;
    } cases[] = {
        {401, "token rejected", "Error downloading: HTTP 401: token rejected"},
        {200, R"({"error": "no such sheet"})", "is not a JSON array of rows"},
        {200, "null", "Unknown Error, null Data"},
        {200, std::string((16u << 20) + 1, ' '), "answer longer than 16777216 bytes"},
    };
    // The fixture's server stays up throughout; each round only swaps the status and answer it
    // will give.
    for (const auto& c : cases) {
        status = c.status;
        answer = c.answer;
        const CommandRun run = Import("https://docs.google.com/spreadsheets/d/balance-doc/edit");
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(content.Read("tables/balance5_ally.csv"), before) << c.message;
    }
}

TEST(ImportCommand, BadOptionsAndPagesExitNonZeroWithAClearMessage) {
    const ScratchContent content;
    const std::string root = content.Root().string();
    const std::string shippedPage = (Engine::DefaultContentDir() / "tables/idle_gold.csv").string();
    // Each case pairs a full argument list with a piece of the expected message. They cover the
    // options themselves, a table that is not known, a table without a stored page, files that are
    // missing, malformed, too large or without a usable row, and a download without a token.
    const struct {
        std::vector<std::string> arguments;
        std::string_view message;
    } cases[] = {
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--colour", "red"}, "--colour"},
        {{"--content-dir", root, "--file", shippedPage}, "--table is required"},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--file", root + "/no.csv"},
         "no.csv"},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--file", shippedPage, "--url",
          "https://docs.google.com/spreadsheets/d/x"},
         "excludes"},
        {{"--content-dir", root, "--table", "tables/nothing.csv", "--file", shippedPage},
         "names no table \"tables/nothing.csv\""},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv"},
         "has no spreadsheet page stored for listDefaultConfig of GameConfig"},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--file", root + "/notes.csv"},
         "the page holds no row"},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--file",
          root + "/settings/colors.json"},
         "malformed CSV near line 2"},
        {{"--content-dir", root, "--table", "tables/idle_gold.csv", "--url",
          "https://docs.google.com/spreadsheets/d/x/edit"},
         "refuses a download without its access token"},
        {{"--content", root, "--table", "tables/idle_gold.csv", "--file", root + "/huge.csv"},
         "huge.csv is 16777217 bytes, more than the 16777216 a file may have"},
    };
    // The cases above only hold paths, so these files can be written afterwards, as long as they
    // exist before the loop. The first has headers and a row but yields no row for the table; the
    // second is one byte over the file limit.
    content.Write("notes.csv", "Who,What\nx,y\n");
    content.Write("huge.csv", std::string((16u << 20) + 1, '1'));
    const std::string before = content.Read("tables/idle_gold.csv");
    for (const auto& c : cases) {
        const CommandRun run = RunImport(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos)
            << "expected \"" << c.message << "\" in: " << run.errors;
        // Checked after every case, so a refusal that had already written part of the table would
        // be caught and tied to its message.
        EXPECT_EQ(content.Read("tables/idle_gold.csv"), before) << c.message;
    }
}

}  // namespace

namespace {

// Of the three data rows in the sheet, the one with an empty event name is dropped, which leaves
// two imported rows and three written lines with the header. The second import holds nothing but
// an unnamed row and is refused as a whole.
TEST(ImportCommand, TheEventTableIsReadByItsHeadersAndAnEmptyPageIsRefused) {
    const ScratchContent content;
    const std::string page = "tables/adjust_events.csv";
    // The columns found by their headers; the first one names the event.
    content.Write("sheet.csv",
                  "Event,Adjust Android,Firebase Android\n"
                  "win_level,w4nl9e,TRUE\n"
                  ",skipped,TRUE\n"
                  "rev_inter_20,ri20ka,FALSE\n");
    const CommandRun run = RunImport({"--content-dir", content.Root().string(), "--table", page,
                                      "--file", (content.Root() / "sheet.csv").string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("tables/adjust_events.csv: 2 rows imported"), std::string::npos)
        << run.output;
    const auto written = VarnelModules::ReadCsv(content.Read(page));
    ASSERT_EQ(written.rows.size(), 3u);
    EXPECT_EQ(written.rows[0][0], "Event");
    // Index 2 is the row that followed the dropped one, so the written rows close up without a
    // gap.
    EXPECT_EQ(written.rows[2][0], "rev_inter_20");
    EXPECT_EQ(written.rows[2][1], "ri20ka");
    // This column is third in the sheet but fourth in the written table, so the value was placed
    // by its header and not by its position.
    EXPECT_EQ(written.rows[1][3], "TRUE");  // Firebase Android

    // Taken again after the successful import, so the refusal is compared with the imported table
    // and not with the shipped one.
    const std::string before = content.Read(page);
    content.Write("empty.csv", "Event,Adjust Android\n,\n");
    const CommandRun refused = RunImport({"--content-dir", content.Root().string(), "--table", page,
                                          "--file", (content.Root() / "empty.csv").string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("holds no named event row"), std::string::npos) << refused.errors;
    EXPECT_EQ(content.Read(page), before);
}

}  // namespace
