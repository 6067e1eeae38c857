/*
 * Writes text to a uniquely named sibling of the target, syncs it and renames it into place. The
 * sibling shares the target's folder because rename cannot cross file systems.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace Engine {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(error));
}

// One write may take only part of the text: if 4 of 10 bytes go out, the loop goes on with the
// other 6. A signal before any byte is written just repeats the call.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view text) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Failure("cannot create a temporary file for", path, errno);
    // mkstemp makes the file private: keep the permissions of the file it replaces.
    struct stat existing {};
    ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, since close can overwrite errno.
    const int writeError = errno;
    // close stands first in the condition so the descriptor is released even when writing failed.
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return Failure("cannot write", temporary, written ? errno : writeError);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept for the message, because unlink may set errno itself.
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot replace", path, renameError);
    }
    return std::nullopt;
}

}  // namespace Engine
