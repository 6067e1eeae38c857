/*
 * Makes a uniquely named temporary folder and ties its removal to one live object, the path moving
 * along with that duty.
 */
#include "app/scratch_data_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

std::optional<ScratchDataDir> ScratchDataDir::Make(std::string& error) {
    std::error_code code;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary folder for the run's data: " + code.message();
        return std::nullopt;
    }
    std::string pattern = (temporary / "siegeworks-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a data folder in " + temporary.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return ScratchDataDir(pattern);
}

// Exchange leaves the source's path empty, so its destructor removes nothing.
ScratchDataDir::ScratchDataDir(ScratchDataDir&& other) noexcept
    : path_(std::exchange(other.path_, {})) {}

ScratchDataDir::~ScratchDataDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which would end the process here.
    std::filesystem::remove_all(path_, ignored);
}
