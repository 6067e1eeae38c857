#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/sqlite_stored_settings.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A record that proves its own integrity: its sequence, filler of a length that varies with the
// sequence, and a checksum over both.
std::string MakeRecord(int sequence) {
    std::string record = "seq=" + std::to_string(sequence) + ";";
    // Sequence 1 gives 200 + 1919 = 2119 letters 'b'. The changing length makes saves differ in
    // size.
    record.append(200 + (sequence * 7919) % 6000, static_cast<char>('a' + sequence % 26));
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : record) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return record + ";sum=" + std::to_string(hash);
}

std::string Marker(int sequence) {
    return "marker." + std::to_string(sequence);
}

// Saves forever, reporting each committed sequence on `report`; only SIGKILL stops it.
[[noreturn]] void WriteUntilKilled(const fs::path& directory, int report) {
    SqliteStoredSettings store(directory);
    for (int sequence = store.GetInt("sequence", 0) + 1;; ++sequence) {
        store.SetInt("sequence", sequence);
        store.SetString("record", MakeRecord(sequence));
        // Removing the old marker in the same save means a mix of two saves would show as a
        // missing or extra marker.
        store.DeleteKey(Marker(sequence - 1));
        store.SetInt(Marker(sequence), sequence);
        if (!store.Save()) _exit(2);
        // Reported only after Save succeeds, so a reported number is a committed one.
        if (write(report, &sequence, sizeof sequence) != sizeof sequence) _exit(3);
    }
}

// Reads until end of file. If nothing was reported, the fallback from earlier rounds stands.
int LastReported(int pipe, int fallback) {
    int sequence = 0;
    while (read(pipe, &sequence, sizeof sequence) == sizeof sequence) fallback = sequence;
    return fallback;
}

TEST(SqliteStoredSettingsCrash, KilledWriterLeavesTheLastCommittedSaveWhole) {
    std::string pattern = (fs::temp_directory_path() / "siegeworks-crash-XXXXXX").string();
    const fs::path directory = mkdtemp(pattern.data());
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> killAfterMs(2, 60);
    int committed = 0;

    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(directory, fds[1]);
        }
        close(fds[1]);
        // Most rounds count the time to the kill from the round's first commit, so that a busy
        // machine still sees saves killed mid-way; every fourth may kill before the first one.
        int first = 0;
        if (round % 4 != 0 && read(fds[0], &first, sizeof first) == sizeof first) committed = first;
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        committed = LastReported(fds[0], committed);
        close(fds[0]);

        SqliteStoredSettings store(directory);
        ASSERT_TRUE(store.IsPersistent());
        const int sequence = store.GetInt("sequence", 0);
        // The save in flight at the kill may have committed before it was reported.
        EXPECT_GE(sequence, committed) << "round " << round;
        EXPECT_LE(sequence, committed + 1) << "round " << round;
        const std::string record = store.GetString("record", "");
        if (sequence == 0) {  // killed before its first save committed: nothing at all
            EXPECT_FALSE(store.HasKey("record")) << "round " << round;
            continue;
        }
        EXPECT_TRUE(record == MakeRecord(sequence))
            << "round " << round << ": record of sequence " << sequence << " reads "
            << record.substr(0, 12) << "...";
        EXPECT_EQ(store.GetInt(Marker(sequence), 0), sequence) << "round " << round;
        EXPECT_FALSE(store.HasKey(Marker(sequence - 1))) << "round " << round;
        committed = sequence;
    }
    EXPECT_GT(committed, 20) << "too few saves happened to exercise the kills";
    fs::remove_all(directory);
}

}  // namespace
}  // namespace Engine
