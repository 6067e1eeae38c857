/*
 * Turns a spreadsheet address into rows of text cells by asking a relay for the page's CSV export.
 * An address is split into document and sheet ids, rebuilt as an export address and posted to the
 * relay, whose JSON answer is then checked cell by cell. Each failure goes through one helper that
 * logs it and calls the error callback if there is one. The object holds a single request, so a
 * new download replaces the previous one.
 */
#include "config/google_sheet_to_csv.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "config/editor_helper.h"
#include "engine/json_read.h"
#include "engine/log.h"

namespace VarnelModules {
namespace {

constexpr std::string_view kDocumentMarker = "spreadsheets/d/";
constexpr size_t kRelayMessageLimit = 200;  // bytes of an answer shown to the designer

void Report(const GoogleSheetToCSV::OnError& onError, const std::string& error) {
    Engine::Debug::LogError(error);
    if (onError) onError(error);
}

std::string MissingSetting(std::string_view what, std::string_view key) {
    return fmt::format("The spreadsheet relay {}: set \"{}\" in content/{} or {}", what, key,
                       Engine::BuildSettings::kContentPath,
                       Engine::BuildSettings::EnvironmentName(key));
}

// The first bytes of an answer, printable: anything outside printable ASCII (line breaks,
// terminal escapes, bytes of other encodings) as \xNN, and the size when there was more.
std::string Excerpt(std::string_view text) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, so 0xE9 is written as \xe9 and not as a
    // negative number.
    for (const unsigned char c : text.substr(0, kRelayMessageLimit)) {
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    if (text.size() > kRelayMessageLimit) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

// What a refusing relay said, on one short line.
std::string RelayMessage(std::string_view body) {
    // Without a line break the search gives npos, and substr then takes the whole body.
    return Excerpt(body.substr(0, body.find_first_of("\r\n")));
}

// Booleans, objects and nested arrays give nullopt, which makes the caller reject the whole
// answer. A number becomes its JSON text, so 1.50 arrives as "1.5".
std::optional<std::string> CellText(const nlohmann::json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    if (cell.is_number()) return cell.dump();
    if (cell.is_null()) return std::string();
    return std::nullopt;
}

}  // namespace

std::optional<SheetAddress> GoogleSheetToCSV::ParseAddress(std::string_view url) {
    const size_t marker = url.find(kDocumentMarker);
    if (marker == std::string_view::npos) return std::nullopt;
    const size_t start = marker + kDocumentMarker.size();
    // The search begins after the marker, so slashes earlier in the address do not count. If
    // nothing ends the id, end is npos and substr clamps the oversized length to the rest of the
    // address.
    const size_t end = url.find_first_of("/?#", start);
    SheetAddress address;
    address.docId = std::string(url.substr(start, end - start));
    if (address.docId.empty()) return std::nullopt;

    // "#" reads like "?", so "gid" is found in the fragment as in the query.
    const size_t query = url.find_first_of("?#", start);
    std::string_view rest = query == std::string_view::npos ? "" : url.substr(query + 1);
    // Walks the parameters from left to right and stops at the first "gid=". For "usp=x#gid=7" the
    // first pass skips "usp=x" and the second stores "7". Without a match sheetId stays empty and
    // ExportUrl leaves the parameter out.
    while (!rest.empty()) {
        const size_t next = rest.find_first_of("&?#");
        const std::string_view parameter = rest.substr(0, next);
        if (parameter.starts_with("gid=")) {
            address.sheetId = std::string(parameter.substr(4));
            break;
        }
        rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
    }
    return address;
}

std::string GoogleSheetToCSV::ExportUrl(const SheetAddress& address) const {
    std::string url = relay_.documentUrl + address.docId + "/export?format=csv";
    if (!address.sheetId.empty()) url += "&gid=" + address.sheetId;
    return url;
}

RelayAnswer GoogleSheetToCSV::ReadRelayAnswer(std::string_view text) {
    RelayAnswer answer;
    const Engine::JsonReadResult parsed = Engine::ParseJson(text);
    if (!parsed.Ok()) {
        answer.error = "The relay's answer is not JSON";
        return answer;
    }
    const nlohmann::json& json = parsed.document;
    if (json.is_null()) {
        answer.error = "Unknown Error, null Data";
        return answer;
    }
    if (!json.is_array()) {
        answer.error =
            fmt::format("The relay's answer is not a JSON array of rows: {}", RelayMessage(text));
        return answer;
    }
    // Rows may differ in length, and an empty array passes as a table without rows. Messages count
    // rows and cells from 1.
    for (size_t r = 0; r < json.size(); ++r) {
        if (!json[r].is_array()) {
            answer.error =
                fmt::format("The relay's answer: row {} is not an array of cells", r + 1);
            // Rows already read are discarded, so an answer with an error never carries part of a
            // table.
            answer.rows.clear();
            return answer;
        }
        std::vector<std::string> row;
        for (size_t c = 0; c < json[r].size(); ++c) {
            auto cell = CellText(json[r][c]);
            if (!cell) {
                answer.error =
                    fmt::format("The relay's answer: row {}, cell {} is not a text", r + 1, c + 1);
                answer.rows.clear();
                return answer;
            }
            row.push_back(std::move(*cell));
        }
        answer.rows.push_back(std::move(row));
    }
    return answer;
}

void GoogleSheetToCSV::DownLoadCsv(std::string_view url, bool skipFirstLine, OnComplete onComplete,
                                   OnError onError) {
    const auto address = ParseAddress(url);
    if (!address)
        return Report(onError, fmt::format("Not a spreadsheet address (it needs \"{}<id>\"): {}",
                                           kDocumentMarker, url));
    DownLoadCsv(*address, skipFirstLine, std::move(onComplete), std::move(onError));
}

void GoogleSheetToCSV::DownLoadCsv(const SheetAddress& address, bool skipFirstLine,
                                   OnComplete onComplete, OnError onError) {
    DownloadCsvRoutine(ExportUrl(address), skipFirstLine, std::move(onComplete),
                       std::move(onError));
}

void GoogleSheetToCSV::DownloadCsvRoutine(const std::string& url, bool skipFirstLine,
                                          OnComplete onComplete, OnError onError) {
    // Comes before the settings checks, so the earlier request is dropped even when one of them
    // fails. An address that does not parse returns before reaching this point and leaves that
    // request in place.
    request_.reset();
    if (relay_.relayUrl.empty())
        return Report(onError, MissingSetting("has no address", "sheetRelayUrl"));
    if (relay_.token.empty())
        return Report(onError, MissingSetting("refuses a download without its access token",
                                              "sheetRelayToken"));
    Engine::Debug::Log("DownloadCSV: " + url);
    Engine::WebRequestDef def = EditorHelper::GetWebRequestCsvFromAuthUrl(url, relay_);
    def.dispatcher = dispatcher_;
    // The callbacks are moved into the handler because it runs after this function has returned.
    // It captures no pointer to this object, and ReadRelayAnswer is static.
    request_ = std::make_unique<Engine::WebRequest>(
        std::move(def), [skipFirstLine, onComplete = std::move(onComplete),
                         onError = std::move(onError)](const Engine::WebResult& result) {
            if (!result.isSuccess) {
                std::string error = "Error downloading: " + result.error;
                // The relay's own words are added only when a status code arrived and the first
                // line of the body is not empty.
                if (result.statusCode != 0 && !RelayMessage(result.body).empty())
                    error += ": " + RelayMessage(result.body);
                return Report(onError, error);
            }
            Engine::Debug::Log("csvContent: \n" + Excerpt(result.body));
            RelayAnswer answer = ReadRelayAnswer(result.body);
            if (!answer.error.empty()) return Report(onError, answer.error);
            // The first row is removed only after the whole answer was read, so a bad cell in a
            // skipped header still fails the download.
            if (skipFirstLine && !answer.rows.empty()) answer.rows.erase(answer.rows.begin());
            if (onComplete) onComplete(std::move(answer.rows));
        });
}

}  // namespace VarnelModules
