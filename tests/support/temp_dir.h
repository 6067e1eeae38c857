#pragma once
// A folder of the test's own under the system's temporary folder, removed with everything in it
// at the end; copies of the shipped content are made in one.

#include <filesystem>
#include <string>

namespace Testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    void Write(const std::string& relative, const std::string& text) const;  // makes folders
    std::string Read(const std::string& relative) const;

private:
    std::filesystem::path root_;
};

// A copy of the shipped content folder in a TempDir.
class ScratchContent : public TempDir {
public:
    ScratchContent();
};

}  // namespace Testing
