/*
 * Brings one spreadsheet page into the content table it belongs to. The parsed options go to
 * RunImport, which finds the table, reads the page from a file or through the relay, and hands the
 * rows to the importer for that kind of table. Both page readers give back a PageResult, so the
 * steps after them do not care where the rows came from. Failures end in one message on standard
 * error and exit status 1.
 */
#include "app/import_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "app/command_options.h"
#include "app/event_table_import.h"
#include "config/google_sheet_to_csv.h"
#include "config/table_import.h"
#include "engine/build_settings.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/paths.h"

namespace {

struct ImportOptions {
    std::string table;
    std::string file;
    std::string url;
    bool skipFirstLine = false;
    std::filesystem::path contentDir;
};

// The error decides, not the rows: a page without rows and without an error still goes on to the
// importer.
struct PageResult {
    VarnelModules::CsvTable rows;
    std::string error;  // empty on success
};

// A file that cannot be read and one that is not valid CSV both come back as an error naming the
// file.
PageResult ReadPageFile(const std::string& file, bool skipFirstLine) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(file);
    if (!read.Ok()) return {{}, fmt::format("the page {} {}", file, read.error)};
    VarnelModules::CsvReadResult csv = VarnelModules::ReadCsv(read.text);
    if (!csv.error.empty()) return {{}, fmt::format("{}: {}", file, csv.error)};
    // The row is dropped before the importer looks for the header, so a title line above the
    // header does not get in its way. An empty page stays empty.
    if (skipFirstLine && !csv.rows.empty()) csv.rows.erase(csv.rows.begin());
    return {std::move(csv.rows), ""};
}

// Waits for the relay here: the tool has no frame loop to drain the dispatcher. The request's
// own time limits end the wait.
PageResult DownloadPage(const std::filesystem::path& contentDir, const std::string& url,
                        bool skipFirstLine) {
    const Engine::BuildSettings settings =
        Engine::BuildSettings::Load(contentDir / Engine::BuildSettings::kContentPath);
    // Declared before the download that holds its address, so it is destroyed after it.
    Engine::MainThreadDispatcher dispatcher;
    VarnelModules::GoogleSheetToCSV download(
        VarnelModules::SheetRelaySettings::FromBuildSettings(settings), &dispatcher);
    // Stays empty until one of the two callbacks fills it. They hold it by reference, which works
    // because this function does not return before then.
    std::optional<PageResult> result;
    download.DownLoadCsv(
        url, skipFirstLine,
        [&result](VarnelModules::CsvTable rows) {
            result = PageResult{std::move(rows), ""};
        },
        [&result](const std::string& error) {
            result = PageResult{{}, error};
        });
    // The callbacks arrive through Drain on this thread, so result needs no lock. The 5 ms sleep
    // is taken when Drain had nothing to run and keeps the wait from using a whole core.
    while (!result) {
        if (dispatcher.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::move(*result);
}

// The event table's own path, apart from the content tables: it has a different importer and its
// stored address comes from the services settings. Fail is RunImport's lambda, passed on so that
// both paths report alike.
template <class Fail>
int ImportEvents(const std::filesystem::path& contentDir, const EventTablePage& events,
                 const ImportOptions& options, const Fail& fail) {
    // An address given on the command line goes before the stored one, for this run; nothing here
    // stores it.
    const std::string url = options.url.empty() ? events.sheetUrl : options.url;
    if (options.file.empty() && url.empty()) {
        return fail(
            fmt::format("{} has no spreadsheet page stored (adjustEventConfigUrl of "
                        "settings/services.json): give --file or --url",
                        events.file));
    }
    // A file wins over any address, so a stored address does not cause a download when --file is
    // given.
    const PageResult page = options.file.empty()
                                ? DownloadPage(contentDir, url, options.skipFirstLine)
                                : ReadPageFile(options.file, options.skipFirstLine);
    if (!page.error.empty()) return fail(page.error);
    const EventTableImportResult result = ImportEventTable(contentDir, events, page.rows);
    if (!result.isSuccess)
        return fail(fmt::format("{}; {} is unchanged", result.error, events.file));
    fmt::print("{}: {} rows imported, {} changed\n", events.file, result.rowCount,
               result.changeCount);
    return 0;
}

// Returns the process's exit status. The table name is tried as the event table first and then as
// a content table, so an unknown name gets the content lookup's error.
int RunImport(const ImportOptions& options) {
    const auto fail = [](std::string_view what) {
        // Standard output is flushed first so that log lines already printed come before the error
        // when both streams go to the same place. Returning 1 lets callers write return fail(...).
        std::fflush(stdout);
        fmt::print(stderr, "siegeworks import: {}\n", what);
        return 1;
    };
    const Engine::ContentLookup content = Engine::FindContentDir(options.contentDir);
    if (content.dir.empty()) return fail(content.error);
    const std::filesystem::path& contentDir = content.dir;
    if (const auto events = FindEventTablePage(contentDir, options.table)) {
        return ImportEvents(contentDir, *events, options, fail);
    }
    std::string error;
    const auto table = Varnel::FindContentTable(contentDir, options.table, error);
    if (!table) return fail(error);

    std::string url = options.url;
    // The stored address is looked at when neither --file nor --url was given, so a table without
    // one can still be imported from a file.
    if (options.file.empty() && url.empty()) {
        url = table->sheetUrl;
        if (url.empty())
            return fail(
                fmt::format("{} has no spreadsheet page stored for {} of {}: give --file or --url",
                            table->file, table->field, table->assetName));
    }
    const PageResult page = options.file.empty()
                                ? DownloadPage(contentDir, url, options.skipFirstLine)
                                : ReadPageFile(options.file, options.skipFirstLine);
    if (!page.error.empty()) return fail(page.error);

    const Varnel::TableImportResult result =
        Varnel::ImportContentTable(contentDir, *table, page.rows);
    if (!result.isSuccess)
        return fail(fmt::format("{}; {} is unchanged", result.error, table->file));
    fmt::print("{}: {} rows imported, {} changed\n", table->file, result.rowCount,
               result.changeCount);
    return 0;
}

}  // namespace

void AddImportCommand(CLI::App& app, int& exitCode) {
    // The options are bound to these fields by reference and filled when the command line is
    // parsed, after this function has returned. The callback's copy of the pointer keeps them
    // alive until then; exitCode must outlive the parse too.
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import",
        "Import a spreadsheet page into the content page of its table: read it from a CSV file "
        "(--file) or download it through the spreadsheet relay (--url, or the page address "
        "stored for the table). The header row is matched to the table's fields; the change "
        "count is logged and the content page is replaced whole, or left as it was on any "
        "error. The relay's address and access token are the build settings sheetRelayUrl and "
        "sheetRelayToken (content/settings/build.json, or SIEGEWORKS_SHEET_RELAY_URL and "
        "SIEGEWORKS_SHEET_RELAY_TOKEN).");
    command
        ->add_option("--table", options->table,
                     "The content page to replace, as settings/game_config.json names it "
                     "(e.g. tables/balance1_ally.csv), or the attribution event table that "
                     "settings/services.json names (tables/adjust_events.csv)")
        ->required();
    CLI::Option* file =
        command->add_option("--file", options->file, "Read the page from this CSV file")
            ->check(CLI::ExistingFile);
    CLI::Option* url = command->add_option(
        "--url", options->url,
        "Download this spreadsheet page (an address with spreadsheets/d/<id>, gid=<sheet> "
        "optional) through the relay");
    // Giving both is refused at parsing, so RunImport never has to choose between two sources the
    // user named.
    file->excludes(url);
    command->add_flag("--skip-first-line", options->skipFirstLine,
                      "Drop the page's first row before the header row is read");
    AddContentDirOption(*command, options->contentDir, true);
    command->callback([options, &exitCode] {
        Engine::Logger& logger = Engine::Logger::Instance();
        // The subscription is held in a local so that it lasts through RunImport and the import's
        // log lines reach the terminal. Errors and exceptions go to standard error, the rest to
        // standard output.
        const Engine::Subscription printer = logger.Subscribe([](const Engine::LogEntry& entry) {
            const bool isError =
                entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception;
            fmt::print(isError ? stderr : stdout, "[{}] {}\n", Engine::LogTypeName(entry.type),
                       entry.text);
        });
        exitCode = RunImport(*options);
    });
}
