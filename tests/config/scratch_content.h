/*
 * Gives a test its own writable content tree, so an import can rewrite pages without touching the
 * shipped ones. Read and Write take paths relative to that root.
 */
#pragma once
// A copy of the shipped content folder in a folder of its own, removed again at the end.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/paths.h"

namespace Varnel::Testing {

class ScratchContent {
public:
    // The process id keeps parallel test processes apart, the counter keeps instances within one
    // process apart.
    ScratchContent()
        : root_(std::filesystem::temp_directory_path() /
                ("siegeworks-scratch-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter_++))) {
        // Process ids get reused, so a folder left behind by a killed run could otherwise mix with
        // the new copy.
        std::filesystem::remove_all(root_);
        std::filesystem::copy(Engine::DefaultContentDir(), root_,
                              std::filesystem::copy_options::recursive);
    }
    ~ScratchContent() { std::filesystem::remove_all(root_); }
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Binary mode keeps line endings as given, which the byte comparisons rely on.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace Varnel::Testing
