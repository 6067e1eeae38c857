/*
 * Binds column names to the members of the idle-gold row, which lets the generic sheet import fill
 * it without knowing the struct.
 */
#include "config/online_gold_config.h"

#include <vector>

template <>
std::span<const VarnelModules::FieldBinding<Varnel::OnlineGoldConfig>>
VarnelModules::RowFields<Varnel::OnlineGoldConfig>() {
    using Varnel::OnlineGoldConfig;
    // Static because the returned span only views this vector; ConvertTable also keeps pointers to
    // its entries while it fills rows.
    static const std::vector<FieldBinding<OnlineGoldConfig>> fields = {
        Bind<OnlineGoldConfig>("gold", &OnlineGoldConfig::gold),
        Bind<OnlineGoldConfig>("goldIdleOnline", &OnlineGoldConfig::goldIdleOnline),
        Bind<OnlineGoldConfig>("minFreeGoldRV", &OnlineGoldConfig::minFreeGoldRV),
        Bind<OnlineGoldConfig>("ratioGoldRV", &OnlineGoldConfig::ratioGoldRV),
        Bind<OnlineGoldConfig>("goldDestroyEnemyBarrack",
                               &OnlineGoldConfig::goldDestroyEnemyBarrack),
        Bind<OnlineGoldConfig>("goldDestroyEnemyTower", &OnlineGoldConfig::goldDestroyEnemyTower),
        Bind<OnlineGoldConfig>("goldDestroyEnemyGate", &OnlineGoldConfig::goldDestroyEnemyGate),
    };
    return fields;
}
