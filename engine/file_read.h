#pragma once
// Reading a whole file into memory, with a size limit checked before anything is read, and
// listing the files of a folder in one order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr std::uintmax_t kDefaultFileReadLimit = 16u << 20;  // bytes

struct FileReadResult {
    std::string text;   // the file's bytes; empty on failure
    std::string error;  // empty on success: "cannot be read", "is not a regular file" or the size
    bool Ok() const { return error.empty(); }
};

// The whole file, byte for byte. A file larger than `maxBytes`, or no regular file, is refused
// unread.
FileReadResult ReadWholeFile(const std::filesystem::path& file,
                             std::uintmax_t maxBytes = kDefaultFileReadLimit);

struct FileListResult {
    std::vector<std::filesystem::path> files;  // sorted, so every machine reads them alike
    std::string error;                         // empty on success: why the folder cannot be listed
    bool Ok() const { return error.empty(); }
};

// The regular files below `directory`, at any depth, whose extension is `extension` (".json").
FileListResult ListFiles(const std::filesystem::path& directory, std::string_view extension);

}  // namespace Engine
