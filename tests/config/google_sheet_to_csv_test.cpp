/*
 * Checks the download of a spreadsheet through a relay, from the pasted address to the rows handed
 * back. The first tests cover the pure steps: taking the ids from an address, building the export
 * address and reading the relay's answer. The later ones run whole downloads against a local HTTP
 * server, whose reply each test sets beforehand, and pump a dispatcher until a callback has
 * reported rows or an error. They also check what is logged and which requests reach a server.
 */
#include "config/google_sheet_to_csv.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/editor_helper.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"

namespace VarnelModules {
namespace {

using ::Testing::LogCapture;

// Differs from the host in the pasted addresses, so an expected export address shows that its base
// comes from the settings and not from the input.
constexpr std::string_view kDocumentUrl = "https://sheets.example/spreadsheets/d/";

TEST(SheetAddresses, TakeTheDocumentAndSheetIds) {
    // The sheet id may stand in the query or the fragment, and the first one wins: "#gid=8&gid=9"
    // gives 8. The parameter name has to match whole, so "xgid=4&agid=3" yields no sheet. A
    // missing sheet id is an empty text, but an empty document id makes the whole address invalid.
    const struct {
        std::string_view url;
        std::optional<std::pair<std::string_view, std::string_view>> expected;
    } cases[] = {
        {"https://docs.google.com/spreadsheets/d/1AbC-d_9/edit#gid=123", {{"1AbC-d_9", "123"}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit?gid=77", {{"1AbC", "77"}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit?usp=sharing#gid=5", {{"1AbC", "5"}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit?usp=sharing&gid=0", {{"1AbC", "0"}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit", {{"1AbC", ""}}},
        {"https://docs.google.com/spreadsheets/d/1AbC", {{"1AbC", ""}}},
        {"https://docs.google.com/spreadsheets/d/1AbC?gid=9", {{"1AbC", "9"}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit?xgid=4&agid=3", {{"1AbC", ""}}},
        {"https://docs.google.com/spreadsheets/d/1AbC/edit#gid=8&gid=9", {{"1AbC", "8"}}},
        {"https://docs.google.com/spreadsheets/d//edit#gid=1", std::nullopt},
        {"https://docs.google.com/document/d/1AbC/edit", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto address = GoogleSheetToCSV::ParseAddress(c.url);
        // Stops on a mismatch, so that past the next line both optionals are known to hold a
        // value.
        ASSERT_EQ(address.has_value(), c.expected.has_value()) << c.url;
        if (!address) continue;
        EXPECT_EQ(address->docId, c.expected->first) << c.url;
        EXPECT_EQ(address->sheetId, c.expected->second) << c.url;
    }
}

TEST(SheetAddresses, ExportAddressAddsTheSheetOnlyWhenThereIsOne) {
    const GoogleSheetToCSV download({"", "", std::string(kDocumentUrl)});
    EXPECT_EQ(download.ExportUrl({"doc1", "42"}),
              "https://sheets.example/spreadsheets/d/doc1/export?format=csv&gid=42");
    // An empty sheet id drops the parameter altogether instead of sending it blank.
    EXPECT_EQ(download.ExportUrl({"doc1", ""}),
              "https://sheets.example/spreadsheets/d/doc1/export?format=csv");
}

TEST(RelayAnswers, ReadRowsOfTextsOrSayWhatIsWrong) {
    // Number cells become text and a null cell becomes an empty one, while a boolean is refused.
    // An empty array is a valid answer without rows, but a bare null is an error. Positions in
    // messages count from 1: in [["a"], "b"] the text "b" is reported as row 2.
    const struct {
        std::string_view text;
        CsvTable rows;
        std::string_view error;
    } cases[] = {
        {R"([["Name","Attack"],["Footman","10"]])", {{"Name", "Attack"}, {"Footman", "10"}}, ""},
        {R"([["a", 12, 1.5, null]])", {{"a", "12", "1.5", ""}}, ""},
        {"[]", {}, ""},
        {"null", {}, "Unknown Error, null Data"},
        {R"({"error": "invalid token"})",
         {},
         R"(The relay's answer is not a JSON array of rows: {"error": "invalid token"})"},
        {"<html>oops</html>", {}, "The relay's answer is not JSON"},
        {R"([["a"], "b"])", {}, "The relay's answer: row 2 is not an array of cells"},
        {R"([["a", true]])", {}, "The relay's answer: row 1, cell 2 is not a text"},
    };
    for (const auto& c : cases) {
        const RelayAnswer answer = GoogleSheetToCSV::ReadRelayAnswer(c.text);
        EXPECT_EQ(answer.error, c.error) << c.text;
        // Also checked for errors: a good first row is not handed back when a later one is
        // refused.
        EXPECT_EQ(answer.rows, c.rows) << c.text;
    }
}

// The handlers read status, redirect and answer at the time of the request, so a test has to set
// them before it calls Download.
class RelayDownload : public testing::Test {
protected:
    RelayDownload() {
        server.Raw().Post(std::string(EditorHelper::kRelayPath),
                          [this](const httplib::Request&, httplib::Response& response) {
                              // A 307 keeps the method and the body, so following it would post
                              // the token again at the new address.
                              if (!redirect.empty()) return response.set_redirect(redirect, 307);
                              response.status = status;
                              response.set_content(answer, "application/json");
                          });
        // The same relay path under another name on this origin.
        server.Raw().Post("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "application/json");
        });
        // Started once both routes are registered.
        server.Start();
    }

    struct Outcome {
        bool done = false;
        CsvTable rows;
        std::string error;
    };
    // Downloads `url` with the relay's settings and waits for the end.
    Outcome Download(std::string_view url, const std::string& token = "relay-secret",
                     bool skipFirstLine = false) {
        // Both callbacks write into this local by reference, which is why the function waits for
        // one of them before returning.
        Outcome outcome;
        GoogleSheetToCSV download({server.Url("/"), token, std::string(kDocumentUrl)}, &dispatcher);
        download.DownLoadCsv(
            url, skipFirstLine,
            [&outcome](CsvTable rows) {
                outcome.done = true;
                outcome.rows = std::move(rows);
            },
            [&outcome](const std::string& error) {
                outcome.done = true;
                outcome.error = error;
            });
        // The callbacks arrive through the dispatcher, so it has to be drained while waiting or
        // the flag would stay unset.
        EXPECT_TRUE(::Testing::PumpUntil([&outcome] { return outcome.done; },
                                         [this] { dispatcher.Drain(); }));
        return outcome;
    }

    ::Testing::LocalHttpServer server;
    Engine::MainThreadDispatcher dispatcher;
    int status = 200;
    std::string redirect;  // answered with a 307 there, when set
    // A header row and one data row, enough to show whether the first line was skipped.
    std::string answer = R"j([["Name","Attack Speed (x100)"],["Footman","120"]])j";
    LogCapture log;
};

TEST_F(RelayDownload, PostsTheTokenAndTheExportAddressAndReturnsTheRows) {
    const Outcome outcome = Download("https://docs.google.com/spreadsheets/d/doc7/edit#gid=31");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.rows, (CsvTable{{"Name", "Attack Speed (x100)"}, {"Footman", "120"}}));
    EXPECT_EQ(server.Hits(), 1);
    EXPECT_EQ(server.LastContentType(), "application/json");
    const nlohmann::json body = nlohmann::json::parse(server.LastBody());
    // Compares the whole object, so an extra or missing field fails too. The address joins the
    // base from the settings with the document and sheet ids from the pasted one.
    EXPECT_EQ(
        body,
        (nlohmann::json{
            {"token", "relay-secret"},
            {"sheetUrl", "https://sheets.example/spreadsheets/d/doc7/export?format=csv&gid=31"},
            {"format", "jsonarray"}}));
    EXPECT_TRUE(log.Contains(
        "DownloadCSV: https://sheets.example/spreadsheets/d/doc7/export?format=csv&gid=31"));
    EXPECT_TRUE(log.Contains("csvContent: \n" + answer));
    EXPECT_FALSE(log.Contains("relay-secret"));  // the token is never logged
}

TEST_F(RelayDownload, TheTokenFollowsARedirectOnTheRelaysOwnOriginOnly) {
    ::Testing::LocalHttpServer elsewhere;  // another port: another origin
    // This route would answer if it were called, so the hit count at the end shows whether the
    // redirect was followed.
    elsewhere.Echo("/collect");
    elsewhere.Start();
    const struct {
        std::string target;
        std::string error;
    } cases[] = {
        {server.Url("/moved"), ""},
        {elsewhere.Url("/collect"),
         "Error downloading: HTTP 307: a redirect to another origin (http://127.0.0.1:" +
             std::to_string(elsewhere.Port()) + "), not followed"},
    };
    for (const auto& c : cases) {
        redirect = c.target;
        const Outcome outcome = Download("https://x/spreadsheets/d/doc7/edit");
        EXPECT_EQ(outcome.error, c.error) << c.target;
        // Rows are expected exactly when no error is: the redirect within the origin has to
        // deliver them, the other has to deliver none.
        EXPECT_EQ(outcome.rows.empty(), !c.error.empty()) << c.target;
    }
    EXPECT_EQ(elsewhere.Hits(), 0);
}

TEST_F(RelayDownload, TheLogShowsAShortEscapedExcerptOfTheAnswer) {
    // A row with an escape character and the byte 0xFF inside its first cell, repeated below until
    // the answer exceeds one mebibyte.
    const std::string row = "[\"\x1b[2J\xff\",\"1\"],";
    answer = "[";
    while (answer.size() < (1u << 20)) answer += row;
    // Closes the array properly after the last comma, so it is the bytes in the cells and not the
    // structure that make the answer unreadable.
    answer += "[\"end\",\"2\"]]";
    // A terminal's escape and a byte of no UTF-8: no JSON either.
    EXPECT_EQ(Download("https://x/spreadsheets/d/doc7/edit").error,
              "The relay's answer is not JSON");
    const std::vector<std::string> lines = log.Lines(Engine::LogType::Log);
    const auto shown = std::ranges::find_if(
        lines, [](const std::string& text) { return text.starts_with("csvContent: "); });
    ASSERT_NE(shown, lines.end());
    // The answer has over a million bytes, so a line below 1000 can only be an excerpt.
    EXPECT_LT(shown->size(), 1000u);
    // The two raw bytes have to appear as the visible texts \x1b and \xff, in the log line as well
    // as in the excerpt's first row.
    EXPECT_TRUE(shown->starts_with("csvContent: \n[[\"\\x1b[2J\\xff\",\"1\"],")) << *shown;
    EXPECT_TRUE(shown->ends_with(" bytes)")) << *shown;
    EXPECT_EQ(shown->find('\x1b'), std::string::npos);
}

TEST_F(RelayDownload, SkipFirstLineDropsTheFirstRow) {
    const Outcome outcome = Download("https://x/spreadsheets/d/doc7/edit", "relay-secret", true);
    // The default answer has two rows; without its header the Footman row alone remains.
    EXPECT_EQ(outcome.rows, (CsvTable{{"Footman", "120"}}));
}

TEST_F(RelayDownload, ARefusalIsReportedWithTheRelaysWords) {
    status = 403;
    answer = "invalid token\nmore detail";
    const Outcome outcome = Download("https://x/spreadsheets/d/doc7/edit");
    // Only the first line of the relay's body goes into the message; "more detail" is cut off.
    EXPECT_EQ(outcome.error, "Error downloading: HTTP 403: invalid token");
    EXPECT_TRUE(outcome.rows.empty());
    // The same text reaches the callback and the log, and it is logged exactly once.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{outcome.error});
}

TEST_F(RelayDownload, AnAnswerThatIsNoArrayIsReported) {
    // Valid JSON with status 200, so the refusal comes from the shape of the answer and not from
    // the transfer.
    answer = R"({"rows": 3})";
    const Outcome outcome = Download("https://x/spreadsheets/d/doc7/edit");
    EXPECT_EQ(outcome.error, R"(The relay's answer is not a JSON array of rows: {"rows": 3})");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{outcome.error});
}

TEST_F(RelayDownload, AnUnreachableRelayIsATransportError) {
    Outcome outcome;
    // Built by hand, because Download would use the address of the running server. The rows
    // callback is left empty, as only the error is expected here.
    GoogleSheetToCSV download(
        {::Testing::LocalHttpServer::UnreachableUrl(""), "relay-secret", std::string(kDocumentUrl)},
        &dispatcher);
    download.DownLoadCsv("https://x/spreadsheets/d/doc7/edit", false, {},
                         [&outcome](const std::string& error) {
                             outcome.done = true;
                             outcome.error = error;
                         });
    ASSERT_TRUE(
        ::Testing::PumpUntil([&outcome] { return outcome.done; }, [this] { dispatcher.Drain(); }));
    // Just the prefix is compared, since the rest of a connection error can differ between
    // platforms.
    EXPECT_TRUE(outcome.error.starts_with("Error downloading: ")) << outcome.error;
}

TEST_F(RelayDownload, NoTokenOrNoAddressSendsNothing) {
    // An empty token is refused with an error through the callback, which Download needs in order
    // to finish waiting.
    const Outcome noToken = Download("https://x/spreadsheets/d/doc7/edit", "");
    EXPECT_EQ(noToken.error,
              "The spreadsheet relay refuses a download without its access token: set "
              "\"sheetRelayToken\" in content/settings/build.json or SIEGEWORKS_SHEET_RELAY_TOKEN");
    const Outcome badAddress = Download("https://x/document/d/doc7/edit");
    EXPECT_TRUE(badAddress.error.starts_with("Not a spreadsheet address")) << badAddress.error;
    // Covers both attempts above: the missing token and the address of a text document are each
    // turned down before any request is sent.
    EXPECT_EQ(server.Hits(), 0);
}

}  // namespace
}  // namespace VarnelModules
