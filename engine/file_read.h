#pragma once
// Reading a whole file into memory, with a size limit checked before anything is read.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

inline constexpr std::uintmax_t kDefaultFileReadLimit = 16u << 20;  // bytes

struct FileReadResult {
    std::string text;   // the file's bytes; empty on failure
    std::string error;  // empty on success: "cannot be read" or what is too large
    bool Ok() const { return error.empty(); }
};

// The whole file, byte for byte. A file larger than `maxBytes` is refused unread.
FileReadResult ReadWholeFile(const std::filesystem::path& file,
                             std::uintmax_t maxBytes = kDefaultFileReadLimit);

}  // namespace Engine
