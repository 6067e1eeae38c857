#pragma once
// Downloading a spreadsheet page as rows of text cells through the spreadsheet relay. The
// request runs on a worker; its end is reported on the main thread when the dispatcher given
// (the frame loop's by default) is drained.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/csv_reader.h"
#include "config/sheet_relay_settings.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/web_request.h"

namespace VarnelModules {

struct SheetAddress {
    std::string docId;
    std::string sheetId;  // empty: the address names no sheet
};

// The relay's answer read as rows, or what is wrong with it.
struct RelayAnswer {
    CsvTable rows;
    std::string error;  // empty on success
};

class GoogleSheetToCSV {
public:
    using OnComplete = std::function<void(CsvTable rows)>;
    using OnError = std::function<void(const std::string& error)>;

    explicit GoogleSheetToCSV(SheetRelaySettings relay,
                              Engine::MainThreadDispatcher* dispatcher = nullptr)
        : relay_(std::move(relay)), dispatcher_(dispatcher) {}

    // The document id is the text after "spreadsheets/d/" up to the next "/", "?" or "#"; the
    // sheet id the value of the parameter "gid", looked for in the query and the fragment
    // alike. Nullopt when the address names no document.
    static std::optional<SheetAddress> ParseAddress(std::string_view url);
    // The page's CSV export address at the spreadsheet service.
    std::string ExportUrl(const SheetAddress& address) const;
    // Reads an answer: a JSON array of rows, each an array of texts (numbers are taken as
    // their text, null as an empty cell).
    static RelayAnswer ReadRelayAnswer(std::string_view text);

    // Takes the ids from `url` and downloads that page. A faulty address, or a relay without
    // an address or a token, reports the error at once and sends nothing. Starting another
    // download cancels one still running. Either callback may be empty.
    void DownLoadCsv(std::string_view url, bool skipFirstLine, OnComplete onComplete,
                     OnError onError);
    void DownLoadCsv(const SheetAddress& address, bool skipFirstLine, OnComplete onComplete,
                     OnError onError);

private:
    void DownloadCsvRoutine(const std::string& url, bool skipFirstLine, OnComplete onComplete,
                            OnError onError);

    SheetRelaySettings relay_;
    Engine::MainThreadDispatcher* dispatcher_;
    std::unique_ptr<Engine::WebRequest> request_;
};

}  // namespace VarnelModules
