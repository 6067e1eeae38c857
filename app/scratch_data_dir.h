#pragma once
// A fresh data folder of the run's own under the system's temporary folder ($TMPDIR), removed
// with everything in it when the object goes, so a headless run never touches the player's save.

#include <filesystem>
#include <optional>
#include <string>

class ScratchDataDir {
public:
    // The folder, or the error that kept it from being made.
    static std::optional<ScratchDataDir> Make(std::string& error);
    ~ScratchDataDir();
    ScratchDataDir(ScratchDataDir&& other) noexcept;
    ScratchDataDir& operator=(ScratchDataDir&&) = delete;
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    explicit ScratchDataDir(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;  // empty once moved from
};
