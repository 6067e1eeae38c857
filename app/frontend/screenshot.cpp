/*
 * Reads the framebuffer back from OpenGL as RGBA bytes, turns the rows the right way up, makes
 * every pixel opaque and hands the result to stb_image_write. It needs a current GL context on the
 * calling thread.
 */
#include "app/frontend/screenshot.h"

#include <cstdint>
#include <vector>

#include <stb_image_write.h>

#include "app/frontend/gl_api.h"
#include "engine/log.h"

namespace Frontend {

bool WriteScreenshot(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const auto rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, PNG's top-down
    std::vector<uint8_t> flipped(pixels.size());
    // Output row y comes from row height - 1 - y: with a height of 3, row 0 is copied from row 2
    // and row 1 keeps its place.
    for (int y = 0; y < height; ++y) {
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(
                                               rowBytes * static_cast<size_t>(height - 1 - y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    }
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
    if (file.has_parent_path()) {
        // The error is dropped because a folder that is still absent makes the write below fail,
        // and that is logged.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    const int ok = stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(),
                                  static_cast<int>(rowBytes));
    if (ok == 0) {
        Engine::Debug::LogUserError("front-end: cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace Frontend
