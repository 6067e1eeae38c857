/*
 * Checks how a lock on a data folder is granted, refused and given up, by constructing locks and
 * reading the state they report. A lock lasts as long as its object or the process that owns it,
 * so the tests steer its release through scopes, temporaries and a killed child. A path blocked by
 * a plain file is told apart from a lock file that cannot be opened.
 */
#include "engine/data_folder_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace Engine {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainAfterIt) {
    Testing::TempDir dir;
    const std::filesystem::path folder = dir.Root() / "player" / "data";  // not there yet
    {
        const DataFolderLock first(folder);
        EXPECT_EQ(first.State(), FolderLockState::Held);
        EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::kFileName));
        const DataFolderLock second(folder);  // another open of the file conflicts as well
        EXPECT_EQ(second.State(), FolderLockState::InUse);
    }
    // Both locks above are gone here, so a new one is granted; it is a temporary and lets go at
    // the end of this statement.
    EXPECT_EQ(DataFolderLock(folder).State(), FolderLockState::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    Testing::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock lock(dir.Root());
        const char state = lock.State() == FolderLockState::Held ? 'h' : 'x';
        // _exit skips destructors, so the child does not delete the folder through its own copy of
        // dir.
        if (write(ready[1], &state, 1) != 1) _exit(1);
        pause();  // until killed
        _exit(0);
    }
    // With its own write end closed, the parent reads end of file if the child dies early, instead
    // of waiting for ever.
    close(ready[1]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    close(ready[0]);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(DataFolderLock(dir.Root()).State(), FolderLockState::InUse);

    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Once the child has been waited for, its descriptors are closed and the lock can be tried
    // again.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(DataFolderLock(dir.Root()).State(), FolderLockState::Held);
}

TEST(DataFolderLock, AFolderThatIsAFileCannotBeLocked) {
    Testing::TempDir dir;
    std::ofstream(dir.Root() / "file") << "x";
    EXPECT_EQ(DataFolderLock(dir.Root() / "file").State(), FolderLockState::Unavailable);
    EXPECT_EQ(DataFolderLock(dir.Root() / "file" / "below").State(), FolderLockState::Unavailable);
}

// A lock file that cannot be opened in a folder that holds files must stop the run: otherwise two
// processes could both save there.
TEST(DataFolderLock, ALockFileThatCannotBeOpenedRefusesTheRun) {
    struct Case {
        const char* name;
        const char* target;  // of the symlink made at the lock file's place
    };
    for (const Case& c : {Case{"symlink loop", "siegeworks.lock"},
                          Case{"link into a missing folder", "missing/siegeworks.lock"}}) {
        Testing::TempDir dir;
        // The target is relative to the link's folder, so the first case is a link to itself.
        std::filesystem::create_symlink(c.target, dir.Root() / DataFolderLock::kFileName);
        const DataFolderLock lock(dir.Root());
        EXPECT_EQ(lock.State(), FolderLockState::Broken) << c.name;
        EXPECT_FALSE(lock.MayProceed()) << c.name;
        EXPECT_NE(lock.Refusal(dir.Root())
                      .find("cannot lock " + (dir.Root() / "siegeworks.lock").string() + ": "),
                  std::string::npos)
            << lock.Refusal(dir.Root());
    }
}

}  // namespace
}  // namespace Engine
