#pragma once
// Room left on a disk, and the room the saves keep for themselves: the logs that share the data
// folder stop writing below it, so a nearly full disk fails a save last.

#include <cstdint>
#include <filesystem>

namespace Engine {

inline constexpr uint64_t kSaveReserveBytes = 2u << 20;

// The bytes an unprivileged process may still write below folder; the most when unknown.
uint64_t FreeBytes(const std::filesystem::path& folder);

}  // namespace Engine
