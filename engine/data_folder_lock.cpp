#include "engine/data_folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include <fmt/format.h>

namespace Engine {
namespace {

// Errors that say the folder cannot hold files at all, so no run can save there either.
bool MeansNoFiles(int error) {
    return error == ENOTDIR || error == EROFS || error == EACCES || error == EPERM;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // On a medium the game cannot write an existing lock file still locks (flock needs no write).
    if (fd_ < 0) {
        error_ = errno;
        fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) {
        state_ = MeansNoFiles(error_) ? FolderLockState::Unavailable : FolderLockState::Broken;
        return;
    }
    int code = 0;
    while ((code = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (code == 0) {
        state_ = FolderLockState::Held;
        error_ = 0;
        return;
    }
    error_ = errno;
    state_ = error_ == EWOULDBLOCK ? FolderLockState::InUse : FolderLockState::Broken;
    close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

std::string DataFolderLock::Refusal(const std::filesystem::path& folder) const {
    if (state_ == FolderLockState::InUse) {
        return fmt::format("{} is in use by another siegeworks process", folder.string());
    }
    return fmt::format("cannot lock {}: {}; another siegeworks process could be using the folder",
                       (folder / kFileName).string(), std::strerror(error_));
}

}  // namespace Engine
