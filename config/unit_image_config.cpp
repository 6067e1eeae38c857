/*
 * Looks up sprite names by level; the three getters differ only in the list and the list name they
 * give to Clamped.
 */
#include "config/unit_image_config.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

const std::string& UnitImageConfig::GetFrameImage(int level) const {
    return Clamped(listFullImage, "listFullImage", level);
}

const std::string& UnitImageConfig::GetUpgradeImage(int level) const {
    return Clamped(listAlphaImage, "listAlphaImage", level);
}

const std::string& UnitImageConfig::GetPowerImage(int level) const {
    return Clamped(listPowerUpImage, "listPowerUpImage", level);
}

const std::string& UnitImageConfig::Clamped(const std::vector<std::string>& list,
                                            std::string_view listName, int level) const {
    // Static, since the function returns a reference that must outlive the call.
    static const std::string kNoPicture;
    if (list.empty()) {
        Engine::Debug::LogError(fmt::format("{}: {} is empty", name, listName));
        return kNoPicture;
    }
    // Signed arithmetic keeps a negative level below 0 instead of turning it huge. With three
    // entries, level -1 reads entry 0 and level 5 reads entry 2. The empty list has to be handled
    // earlier, because clamp needs its upper bound not below the lower.
    const long last = static_cast<long>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp(static_cast<long>(level), 0L, last))];
}

}  // namespace Varnel
