/*
 * Reads files from a temporary folder and checks that the bytes come back unchanged, and that a
 * failure gives an error text instead of content.
 */
#include "engine/file_read.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(FileRead, ReadsEveryByteAndRefusesWhatIsMissingOrTooLarge) {
    const Testing::TempDir dir;
    // The explicit length keeps what follows the embedded null; built from the literal alone, the
    // string would end after "a".
    const std::string bytes("a\0b\r\n\xff", 6);
    dir.Write("page.csv", bytes);

    const Engine::FileReadResult whole = Engine::ReadWholeFile(dir.Root() / "page.csv");
    EXPECT_TRUE(whole.Ok()) << whole.error;
    EXPECT_EQ(whole.text, bytes);

    // The limit is inclusive: 6 bytes pass a limit of 6 and fail a limit of 5.
    const Engine::FileReadResult atLimit = Engine::ReadWholeFile(dir.Root() / "page.csv", 6);
    EXPECT_EQ(atLimit.text, bytes);

    const Engine::FileReadResult tooLarge = Engine::ReadWholeFile(dir.Root() / "page.csv", 5);
    EXPECT_FALSE(tooLarge.Ok());
    EXPECT_EQ(tooLarge.text, "");
    EXPECT_EQ(tooLarge.error, "is 6 bytes, more than the 5 a file may have");

    const Engine::FileReadResult missing = Engine::ReadWholeFile(dir.Root() / "none.csv");
    EXPECT_EQ(missing.error, "cannot be read");
    EXPECT_EQ(Engine::ReadWholeFile(dir.Root()).error, "cannot be read") << "a folder";
}

}  // namespace
