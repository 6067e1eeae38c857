/*
 * Exercises the on-disk event log through its public calls: rows are appended in memory, reach the
 * disk on a flush and are read back from the folder by a static reader. The tests cover a process
 * killed between flushes, the row limit, the query filters, a log dropped in mid-run and a folder
 * that holds no log. Rows are told apart by the frame number stored in their parameters.
 */
#include "services/platform/event_log.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::EventLog;
using Varnel::EventLogRow;

// The frame goes in as an int and the tag as a string, so both kinds of parameter value make the
// round trip.
EventLogRow Row(std::string name, int frame) {
    return EventLogRow{0,
                       "firebase",
                       std::move(name),
                       1.0,
                       Varnel::AnalyticParams{{"frame", frame}, {"tag", std::string("x")}},
                       frame / 60.0,
                       "2026-12-24T00:00:00Z"};
}

// The default query, a limit of 0 and two empty filters, returns all rows. A failed read is
// recorded as a test failure and gives an empty list, so the caller must check the size before
// indexing.
std::vector<EventLogRow> ReadAll(const std::filesystem::path& dir,
                                 Varnel::EventLogQuery query = {0, "", ""}) {
    std::string error;
    auto rows = EventLog::Read(dir, query, error);
    EXPECT_TRUE(rows) << error;
    return rows ? *rows : std::vector<EventLogRow>{};
}

TEST(EventLog, RowsOfFinishedFlushesSurviveAKill) {
    Testing::TempDir dir;
    // The fork comes before a log is opened, so only the child ever holds the files while they are
    // written.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventLog log(dir.Root());
        for (int frame = 0; frame < 3; ++frame) {
            for (int i = 0; i < 4; ++i) log.Append(Row("committed", frame));
            log.Flush();
        }
        for (int i = 0; i < 4; ++i) log.Append(Row("unflushed", 3));
        // SIGKILL can't be caught, so the four rows of frame 3 exist only in the child's memory
        // and vanish with it. It also keeps the child from running on into the parent's checks.
        raise(SIGKILL);  // no destructor, no flush
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto rows = ReadAll(dir.Root());
    ASSERT_EQ(rows.size(), 12u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, "committed");
        // Rows come back in the order they were appended, four to a frame: index 5 belongs to
        // frame 5 / 4 = 1.
        EXPECT_EQ(std::get<int>(rows[i].params.at("frame")), static_cast<int>(i / 4));
        EXPECT_EQ(std::get<std::string>(rows[i].params.at("tag")), "x");
    }
}

TEST(EventLog, DropsTheOldestRowsBeyondItsLimit) {
    Testing::TempDir dir;
    {
        // The inner scope closes the log before it is read. Eight rows against a limit of 5 leave
        // frames 3 to 7.
        EventLog log(dir.Root(), 5);
        for (int frame = 0; frame < 8; ++frame) {
            log.Append(Row(frame % 2 ? "odd" : "even", frame));
            log.Flush();
        }
    }
    const auto rows = ReadAll(dir.Root());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(std::get<int>(rows.front().params.at("frame")), 3);
    EXPECT_EQ(std::get<int>(rows.back().params.at("frame")), 7);
    // Frames 3, 5 and 7 are the odd ones left; with a limit of 1 the newest wins.
    const auto odd = ReadAll(dir.Root(), {1, "odd", ""});
    ASSERT_EQ(odd.size(), 1u);  // the newest one only
    EXPECT_EQ(std::get<int>(odd[0].params.at("frame")), 7);
    // The rows were written with "firebase", so this filter matches none, which is an empty result
    // and not an error.
    EXPECT_TRUE(ReadAll(dir.Root(), {0, "", "adjust"}).empty());
}

// For a save on a full disk: the files go at once, with one warning, and stay gone for the run.
TEST(EventLog, ADroppedLogFreesItsFilesForTheRestOfTheRun) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    EventLog events(dir.Root());
    events.Append(Row("before", 1));
    ASSERT_TRUE(events.Flush());
    EXPECT_TRUE(events.Drop("a save needs it"));
    // The two suffixes are SQLite's write-ahead log and shared-memory file, which take up disk
    // space beside the database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(std::filesystem::exists(dir.Root() / (std::string("events.db") + suffix)))
            << suffix;
    }
    EXPECT_FALSE(events.Drop("again"));  // nothing left to free
    // Appending after the drop is still allowed; the flush then reports failure and must not
    // create the file again.
    events.Append(Row("after", 2));
    EXPECT_FALSE(events.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "events.db"));
    EXPECT_EQ(log.Count("the event log is dropped for the rest of this run (a save needs it)"), 1u);
    EXPECT_EQ(log.Lines(Engine::LogType::Warning).size(), 1u);
}

TEST(EventLog, AFolderWithoutALogIsAClearError) {
    Testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(EventLog::Read(dir.Root(), {}, error));
    EXPECT_NE(error.find("no event log"), std::string::npos) << error;
}

}  // namespace
