#include "engine/file_read.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace Engine {

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    FileReadResult result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!error && !std::filesystem::is_regular_file(status)) {
        // A folder, a pipe or a device: nothing a size limit can be checked against.
        result.error = "is not a regular file";
        return result;
    }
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
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        result.error = "cannot be read";
        return result;
    }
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
    std::filesystem::path failed;
    for (std::filesystem::recursive_directory_iterator it(directory, error), end;
         !error && it != end; it.increment(error)) {
        if (it->path().extension() != extension) continue;
        // A dangling link is skipped as before; a link loop would throw from the plain overload.
        const std::filesystem::file_status status = std::filesystem::status(it->path(), error);
        if (status.type() == std::filesystem::file_type::not_found) {
            error.clear();
        } else if (error) {
            failed = it->path();
            break;  // before the increment clears the error
        } else if (std::filesystem::is_regular_file(status)) {
            result.files.push_back(it->path());
        }
    }
    if (error) {
        result.files.clear();
        result.error =
            "cannot be listed: " + (failed.empty() ? std::string() : failed.string() + ": ") +
            error.message();
        return result;
    }
    std::ranges::sort(result.files);
    return result;
}

}  // namespace Engine
