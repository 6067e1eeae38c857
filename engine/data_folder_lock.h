#pragma once
// One process per data folder: an advisory lock (flock) on a lock file in the folder. The system
// drops it when the process ends in any way, so a crash never leaves a stale lock; the file itself
// stays, empty, between runs.

#include <filesystem>
#include <string_view>

namespace Engine {

enum class FolderLockState {
    Held,         // this process has the folder
    InUse,        // another process holds the lock
    Unavailable,  // no lock file can be made (not a folder, read-only medium): nobody can lock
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

private:
    int fd_ = -1;
    FolderLockState state_ = FolderLockState::Unavailable;
};

}  // namespace Engine
