/*
 * Works out a milestone's level offset from two lists and a linear step, and tells the table code
 * which columns fill the three fields.
 */
#include "config/enemy_building_level_offset.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {
namespace {

int Entry(const std::vector<int>& list, int index, std::string_view listName) {
    // The sign is tested first and the size is compared as an int, so a negative index is refused
    // instead of turning into a huge unsigned one.
    if (index >= 0 && index < static_cast<int>(list.size())) return list[index];
    Engine::Debug::LogError(
        fmt::format("EnemyBuildingLevelOffset: {} has no entry {}", listName, index));
    return 0;
}

}  // namespace

int EnemyBuildingLevelOffset::LevelOffset(int totalTarget, int targetIndex) const {
    if (totalTarget < 6)
        return Entry(listEnemyBuildingLevelOffset1, targetIndex, "listEnemyBuildingLevelOffset1");
    if (targetIndex <= 2)
        return Entry(listEnemyBuildingLevelOffset2, targetIndex, "listEnemyBuildingLevelOffset2");
    // From milestone 3 on, entry 2 is the base: with a third entry of 4 and a step of 3, milestone
    // 5 gives 4 + (5 - 2) * 3 = 13.
    return Entry(listEnemyBuildingLevelOffset2, 2, "listEnemyBuildingLevelOffset2") +
           (targetIndex - 2) * enemyBuildingLevelOffset;
}

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::EnemyBuildingLevelOffset>>
VarnelModules::RowFields<Varnel::EnemyBuildingLevelOffset>() {
    using Varnel::EnemyBuildingLevelOffset;
    // Static because the returned span only views the vector, which must outlive the call.
    static const std::vector<FieldBinding<EnemyBuildingLevelOffset>> fields = {
        Bind<EnemyBuildingLevelOffset>("listEnemyBuildingLevelOffset1",
                                       &EnemyBuildingLevelOffset::listEnemyBuildingLevelOffset1),
        Bind<EnemyBuildingLevelOffset>("listEnemyBuildingLevelOffset2",
                                       &EnemyBuildingLevelOffset::listEnemyBuildingLevelOffset2),
        Bind<EnemyBuildingLevelOffset>("enemyBuildingLevelOffset",
                                       &EnemyBuildingLevelOffset::enemyBuildingLevelOffset),
    };
    return fields;
}
