/*
 * Reads files and lists folders, reporting failures it detects as text in the result.
 * ReadWholeFile checks the size first, then compares what it read with that size. ListFiles walks
 * the tree and sorts what it finds.
 */
#include "engine/file_read.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace Engine {

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileReadResult result;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        result.error = "cannot be read";
        return result;
    }
    if (size > maxBytes) {
        result.error = fmt::format("is {} bytes, more than the {} a file may have", size, maxBytes);
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    // A file that grows after the size check is refused, so nothing past the limit is read.
    std::string text;
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank since the size check is accepted at its shorter length.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        result.error = "cannot be read";
        return result;
    }
    // A short read has already set the stream's fail state, so this looks for an extra byte only
    // after a full read.
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
        result.error = "grew while it was read";
        return result;
    }
    result.text = std::move(text);
    return result;
}

FileListResult ListFiles(const std::filesystem::path& directory, std::string_view extension) {
    FileListResult result;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(directory, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == extension) {
            result.files.push_back(it->path());
        }
    }
    // The loop ends both when the walk is done and when it fails; a failure discards the partial
    // list.
    if (error) {
        result.files.clear();
        result.error = "cannot be listed: " + error.message();
        return result;
    }
    // Directory iteration has no specified order.
    std::ranges::sort(result.files);
    return result;
}

}  // namespace Engine
