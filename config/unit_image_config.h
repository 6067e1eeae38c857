#pragma once
// The display name and the pictures (sprite names) of one soldier kind. The lookups clamp the
// level into their list; every caller passes 0.

#include <string>
#include <vector>

#include "config/base_config.h"
#include "core/game_types.h"

namespace Varnel {

class UnitImageConfig : public BaseConfig {
public:
    UnitType unitType = UnitType::None;  // the key in GameConfig::DictUnitImage
    std::string unitName;                // shown on cards and popups
    std::vector<std::string> listAlphaImage;
    std::vector<std::string> listFullImage;  // the first is the kind's portrait
    std::vector<std::string> listPowerUpImage;

    // Entry `level` of the list, level clamped into 0 .. count - 1. An empty list is bad
    // content: it logs an error naming the asset and the list and gives "".
    const std::string& GetFrameImage(int level) const;    // listFullImage
    const std::string& GetUpgradeImage(int level) const;  // listAlphaImage
    const std::string& GetPowerImage(int level) const;    // listPowerUpImage

private:
    const std::string& Clamped(const std::vector<std::string>& list, std::string_view listName,
                               int level) const;
};

}  // namespace Varnel
