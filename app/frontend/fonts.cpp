/*
 * Fills one font slot per size and weight, then hands out the slot that suits a wanted pixel size.
 * Load has to run before Pick, whose slots hold null until then.
 */
#include "app/frontend/fonts.h"

#include <filesystem>

#include "engine/log.h"

namespace Frontend {
namespace {
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

bool Fonts::Load(ImFontAtlas& atlas) {
    if (!std::filesystem::exists(kRegularPath)) {
        Engine::Debug::LogUserWarning(std::string("front-end: font missing: ") + kRegularPath +
                                      " (install fonts-dejavu-core); using the built-in font");
        ImFont* fallback = atlas.AddFontDefault();
        regular_.fill(fallback);
        bold_.fill(fallback);
        return false;
    }
    const bool haveBold = std::filesystem::exists(kBoldPath);
    ImFontConfig config;
    config.OversampleV = 1;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // large glyphs need no sub-pixel steps, and would double the atlas
        config.OversampleH = kSizes[i] > 100.0f ? 1 : 2;
        regular_[i] = atlas.AddFontFromFileTTF(kRegularPath, kSizes[i], &config);
        // Without the bold file, bold text uses the regular face.
        bold_[i] = haveBold ? atlas.AddFontFromFileTTF(kBoldPath, kSizes[i], &config) : regular_[i];
    }
    return true;
}

ImFont* Fonts::Pick(float pixelSize, bool bold) const {
    const auto& set = bold ? bold_ : regular_;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // The 5% margin accepts slight enlargement over a much larger font: 46 still takes the 44
        // font, 47 takes the 88 one.
        if (pixelSize <= kSizes[i] * 1.05f) return set[i];
    }
    // Sizes above 138.6 are enlarged from the largest font.
    return set.back();
}

}  // namespace Frontend
