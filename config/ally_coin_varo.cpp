/*
 * Ties three column names to the members of the coin rule; the table is static, so the returned
 * span stays valid after the call.
 */
#include "config/ally_coin_varo.h"

#include <vector>

template <>
std::span<const VarnelModules::FieldBinding<Varnel::AllyCoinVaro>>
VarnelModules::RowFields<Varnel::AllyCoinVaro>() {
    using Varnel::AllyCoinVaro;
    static const std::vector<FieldBinding<AllyCoinVaro>> fields = {
        Bind<AllyCoinVaro>("type", &AllyCoinVaro::type),
        Bind<AllyCoinVaro>("baseCoin", &AllyCoinVaro::baseCoin),
        Bind<AllyCoinVaro>("ratioLevel", &AllyCoinVaro::ratioLevel),
    };
    return fields;
}
