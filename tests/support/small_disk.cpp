/*
 * Mounts a size-limited tmpfs over a temporary folder and lets a test use up its space and get it
 * back. The constructor records either success or the reason for failure. The rest works on
 * whatever file system lies at Root(), so Mounted() has to be checked first.
 */
#include "tests/support/small_disk.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fmt/format.h>

namespace Testing {
namespace {

constexpr const char* kFiller = ".filler";

}  // namespace

SmallDisk::SmallDisk(uint64_t bytes) {
    const std::string options = fmt::format("size={},mode=0700", bytes);
    if (mount("tmpfs", Root().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = fmt::format("cannot mount a {}-byte tmpfs here: {}", bytes, std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Runs before folder_ is destroyed, so the folder is a plain one again when it is removed;
    // MNT_DETACH works even with files still open.
    if (mounted_) umount2(Root().c_str(), MNT_DETACH);
}

uint64_t SmallDisk::FreeBytes() const {
    struct statvfs disk {};
    if (statvfs(Root().c_str(), &disk) != 0) return 0;
    return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
}

void SmallDisk::Fill(uint64_t leave) const {
    const int fd = open((Root() / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    while (FreeBytes() > leave) {
        const uint64_t chunk = std::min<uint64_t>(block.size(), FreeBytes() - leave);
        if (write(fd, block.data(), chunk) <= 0) break;
    }
    close(fd);
}

void SmallDisk::Unfill() const {
    std::error_code ignored;
    std::filesystem::remove(Root() / kFiller, ignored);
}

}  // namespace Testing
