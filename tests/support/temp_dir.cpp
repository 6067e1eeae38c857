/*
 * Manages a uniquely named scratch folder and the files tests put in it.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/paths.h"

namespace Testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "siegeworks-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so pattern must be a writable string.
    root_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty string.
std::string TempDir::Read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ScratchContent::ScratchContent() {
    std::filesystem::copy(Engine::DefaultContentDir(), Root(),
                          std::filesystem::copy_options::recursive);
}

}  // namespace Testing
