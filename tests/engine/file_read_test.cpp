/*
 * Checks reading a whole file and listing a folder, where a failure comes back as an error text
 * beside the result instead of an exception. Each test builds its files in a temporary folder and
 * compares exact bytes, paths or messages. Pipes, devices and looping links must give an error
 * without a hang or partial data.
 */
#include "engine/file_read.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(FileRead, ReadsEveryByteAndRefusesWhatIsMissingOrTooLarge) {
    const Testing::TempDir dir;
    // The explicit length keeps the zero byte, at which a plain C string would end: a, 0, b, CR,
    // LF and 0xff make 6 bytes.
    const std::string bytes("a\0b\r\n\xff", 6);
    dir.Write("page.csv", bytes);

    const Engine::FileReadResult whole = Engine::ReadWholeFile(dir.Root() / "page.csv");
    EXPECT_TRUE(whole.Ok()) << whole.error;
    EXPECT_EQ(whole.text, bytes);

    // The limit is inclusive: 6 bytes pass a limit of 6 and fail one of 5.
    const Engine::FileReadResult atLimit = Engine::ReadWholeFile(dir.Root() / "page.csv", 6);
    EXPECT_EQ(atLimit.text, bytes);

    const Engine::FileReadResult tooLarge = Engine::ReadWholeFile(dir.Root() / "page.csv", 5);
    EXPECT_FALSE(tooLarge.Ok());
    EXPECT_EQ(tooLarge.text, "");
    EXPECT_EQ(tooLarge.error, "is 6 bytes, more than the 5 a file may have");

    const Engine::FileReadResult missing = Engine::ReadWholeFile(dir.Root() / "none.csv");
    EXPECT_EQ(missing.error, "cannot be read");
}

TEST(FileRead, RefusesWhatIsNoRegularFileWithoutReadingIt) {
    const Testing::TempDir dir;
    const std::filesystem::path fifo = dir.Root() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening the pipe would block and /dev/zero never ends.
    for (const std::filesystem::path& path :
         {dir.Root(), fifo, std::filesystem::path("/dev/zero")}) {
        const Engine::FileReadResult read = Engine::ReadWholeFile(path);
        EXPECT_EQ(read.error, "is not a regular file") << path;
        EXPECT_EQ(read.text, "") << path;
    }
}

TEST(FileList, ListsTheMatchingFilesAndNamesALinkLoopInsteadOfThrowing) {
    const Testing::TempDir dir;
    dir.Write("b/two.json", "{}");
    dir.Write("one.json", "{}");
    dir.Write("skip.txt", "");
    std::filesystem::create_symlink(dir.Root() / "gone.json", dir.Root() / "dangling.json");
    const Engine::FileListResult listed = Engine::ListFiles(dir.Root(), ".json");
    EXPECT_EQ(listed.error, "");
    // The dangling link and skip.txt are left out without an error.
    EXPECT_EQ(listed.files, (std::vector<std::filesystem::path>{dir.Root() / "b/two.json",
                                                                dir.Root() / "one.json"}));

    std::filesystem::create_symlink("loop.json", dir.Root() / "loop.json");
    const Engine::FileListResult looped = Engine::ListFiles(dir.Root(), ".json");
    // One loop empties the whole list, though the two good files are still there.
    EXPECT_TRUE(looped.files.empty());
    EXPECT_NE(looped.error.find((dir.Root() / "loop.json").string()), std::string::npos)
        << looped.error;
}

}  // namespace
