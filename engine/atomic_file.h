#pragma once
// Replacing a file whole: the text goes to a temporary file beside it, is flushed to disk and
// then renamed over the target, so a failure or a crash leaves the old file or the new one,
// never a part.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Nullopt on success; else what failed, naming the file. The temporary file is removed on
// failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view text);

}  // namespace Engine
