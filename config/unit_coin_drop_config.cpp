/*
 * Picks the coin-drop row for a fallen unit from listData. Ally rows reduce to one optional row;
 * enemy rows become a map by building kind, which GetEnemyDropConfig searches. Both results are
 * kept under a string key and hold copies of the rows, not references into listData.
 */
#include "config/unit_coin_drop_config.h"

#include <optional>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/random.h"

namespace Varnel {

// The strict comparison means a chance of 0 fails even when the draw is exactly 0. With a chance
// of 0.25, a roll of 0.1 drops and a roll of 0.25 does not.
bool UnitCoinDropConfig::Param::CheckRandomDrop() const {
    const float roll = Engine::Random::Shared().Value();
    return roll < coinPercentage || coinPercentage >= 1.0f;
}

const UnitCoinDropConfig::Param* UnitCoinDropConfig::AllyDropConfig() const {
    // The optional lets "no Ally row" be stored as an answer as well.
    const auto& row = SingleCreateIfNotExist<std::optional<Param>>(
        "AllyDropConfig", [this]() -> std::optional<Param> {
            for (const Param& param : listData)
                if (param.unitTeam == UnitTeam::Ally) return param;
            return std::nullopt;
        });
    // The pointer leads into the stored optional, so row must stay a reference; a local copy would
    // dangle on return.
    return row ? &*row : nullptr;
}

const std::map<EnemyBuildingType, UnitCoinDropConfig::Param>& UnitCoinDropConfig::EnemyDropConfig()
    const {
    return SingleCreateIfNotExist<std::map<EnemyBuildingType, Param>>("EnemyDropConfig", [this] {
        std::map<EnemyBuildingType, Param> map;
        for (const Param& param : listData) {
            if (param.unitTeam != UnitTeam::Enemy) continue;
            // emplace leaves an existing entry untouched, which is what makes the first row win.
            if (!map.emplace(param.buildingType, param).second)
                Engine::Debug::LogError(
                    fmt::format("{}: duplicate buildingType {} in EnemyDropConfig, first row kept",
                                name, EnumName(param.buildingType)));
        }
        return map;
    });
}

const UnitCoinDropConfig::Param* UnitCoinDropConfig::GetEnemyDropConfig(
    EnemyBuildingType deadStructureType) const {
    const auto& map = EnemyDropConfig();
    const auto found = map.find(deadStructureType);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::UnitCoinDropConfig::Param>>
VarnelModules::RowFields<Varnel::UnitCoinDropConfig::Param>() {
    using Param = Varnel::UnitCoinDropConfig::Param;
    // Static because the returned span only views the vector's elements.
    static const std::vector<FieldBinding<Param>> fields = {
        Bind<Param>("unitTeam", &Param::unitTeam),
        Bind<Param>("buildingType", &Param::buildingType),
        Bind<Param>("coinValue", &Param::coinValue),
        Bind<Param>("coinNumber", &Param::coinNumber),
        Bind<Param>("coinPercentage", &Param::coinPercentage),
    };
    return fields;
}
