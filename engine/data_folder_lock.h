#pragma once
// One process per data folder: an advisory lock (flock) on a lock file in the folder. The system
// drops it when the process ends in any way, so a crash never leaves a stale lock; the file itself
// stays, empty, between runs.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

enum class FolderLockState {
    Held,         // this process has the folder
    InUse,        // another process holds the lock
    Unavailable,  // the folder cannot hold files (not a folder, read-only medium): nobody can lock
    Broken,       // the folder is writable but the lock file cannot be used (a symlink loop, ...)
};

class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "siegeworks.lock";

    // Creates the folder when needed and tries the lock once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();  // releases the lock
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    FolderLockState State() const { return state_; }
    // Held and Unavailable let a run go on: no other process can be saving to the folder.
    bool MayProceed() const {
        return state_ == FolderLockState::Held || state_ == FolderLockState::Unavailable;
    }
    // Why a run may not proceed: "DIR is in use by another siegeworks process", or the lock file
    // and its error.
    std::string Refusal(const std::filesystem::path& folder) const;

private:
    int fd_ = -1;
    int error_ = 0;  // errno of the failed open or lock
    FolderLockState state_ = FolderLockState::Unavailable;
};

}  // namespace Engine
