/*
 * Measures a disk's free room with statvfs.
 */
#include "engine/disk_space.h"

#include <sys/statvfs.h>

#include <limits>

namespace Engine {

uint64_t FreeBytes(const std::filesystem::path& folder) {
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) != 0) return std::numeric_limits<uint64_t>::max();
    // f_bavail counts blocks of f_frsize bytes; the cast keeps the product 64-bit.
    return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
}

}  // namespace Engine
