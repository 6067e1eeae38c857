#pragma once
// A small tmpfs mounted on a folder of the test's own, to run out of disk space in. Mounting needs
// root (CAP_SYS_ADMIN); where it cannot, Mounted() is false and Why() says why, for the skip.

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace Testing {

class SmallDisk {
public:
    explicit SmallDisk(uint64_t bytes);
    ~SmallDisk();  // unmounts
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Root() const { return folder_.Root(); }

    uint64_t FreeBytes() const;
    // Takes all but `leave` of the free bytes with one file beside the test's ones.
    void Fill(uint64_t leave = 0) const;
    void Unfill() const;  // deletes that file

private:
    TempDir folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace Testing
