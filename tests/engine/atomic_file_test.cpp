/*
 * Writes files through the atomic replace in a temporary folder and checks both outcomes. On
 * success the text is replaced whole and the permissions stay; on failure an error naming the file
 * comes back, the old content is untouched and nothing extra remains in the folder.
 */
#include "engine/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
protected:
    AtomicFile()
        : dir_(fs::temp_directory_path() / ("siegeworks-atomic-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~AtomicFile() override { fs::remove_all(dir_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t FileCount() const {
        // Counts direct entries only, so a folder with content is one.
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
    const fs::path file = dir_ / "page.csv";
    // Longer than the new text, so a write over it without truncation would leave a visible tail.
    std::ofstream(file) << "a much longer old text than the new one\n";
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(Engine::WriteFileAtomically(file, "new\n"), std::nullopt);
    EXPECT_EQ(Read(file), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FileCount(), 1u);  // no temporary file left beside it
}

TEST_F(AtomicFile, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
    // A directory where the file should be: the rename fails after the text was written.
    const fs::path target = dir_ / "page.csv";
    fs::create_directories(target / "inside");
    const auto error = Engine::WriteFileAtomically(target, "new\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("page.csv"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFile, AMissingFolderIsReported) {
    // Parent folders are not created for the caller.
    const auto error = Engine::WriteFileAtomically(dir_ / "no/such/page.csv", "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("page.csv"), std::string::npos) << *error;
}

}  // namespace
