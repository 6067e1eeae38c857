#pragma once
// Writes what the current framebuffer shows to a PNG file.

#include <filesystem>

namespace Frontend {

// Reads the back buffer (before the swap); false, logged, when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace Frontend
