/*
 * Throws coins onto the field, keeps the list of those still lying there and takes them off again.
 * StartCoinSplash adds each coin to listActiveCoinDrop, and a coin leaves it either through the
 * callback given to its Init or through RemoveAllCoin. GetAllCloseCoin only reads that list, so
 * its result can be handed to RemoveAllCoin.
 */
#include "battle/group_effect_sprite.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "battle/coin_drop.h"
#include "config/template_config.h"
#include "core/template_helper.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Varnel {

void GroupEffectSprite::StartCoinSplash(int numberCoin, int amount, glm::vec3 position,
                                        GoldSource source) {
    if (numberCoin < 1) return;
    const TemplateConfig* templates = Template();
    Engine::GameObject* coinTemplate = templates ? templates->coinDropEffect : nullptr;
    if (!coinTemplate) {
        Engine::Debug::LogError("GroupEffectSprite.StartCoinSplash: no coinDropEffect template");
        return;
    }
    int angle = Engine::Random::Shared().Range(0, 360);
    // Whole degrees: 8 coins stand 45 apart, while 7 coins get steps of 51 and leave a last gap of
    // 54.
    const int step = 360 / numberCoin;
    for (int i = 0; i < numberCoin; ++i) {
        Engine::GameObject* instance = TemplateHelper::Clone(coinTemplate, &GetGameObject());
        auto* coin = instance->GetComponent<CoinDrop>();
        if (!coin) {
            Engine::Debug::LogError(
                "GroupEffectSprite.StartCoinSplash: the coinDropEffect template '" +
                coinTemplate->Name() + "' has no CoinDrop");
            // The clone is already a child of this group, so it has to go back before the splash
            // is given up.
            TemplateHelper::Destroy(instance);
            return;
        }
        const float radians = glm::radians(static_cast<float>(angle));
        const glm::vec3 end = position + glm::vec3(SPLASH_RADIUS * std::cos(radians), 0.0f,
                                                   SPLASH_RADIUS * std::sin(radians));
        coin->Init(amount, position, end, [this, coin] { std::erase(listActiveCoinDrop, coin); });
        coin->goldSource = source;
        listActiveCoinDrop.push_back(coin);
        angle += step;
    }
}

std::vector<CoinDrop*> GroupEffectSprite::GetAllCloseCoin(const CoinDrop& coin) const {
    const glm::vec3 at = coin.CurrentWorldPos();
    std::vector<CoinDrop*> close;
    for (CoinDrop* other : listActiveCoinDrop) {
        // Strictly closer, and measured from the given coin alone: a neighbour's own neighbours
        // are not followed.
        if (other->GetDistance(at) < CLOSE_COIN_DISTANCE) close.push_back(other);
    }
    return close;
}

void GroupEffectSprite::RemoveAllCoin(std::vector<CoinDrop*> listCoin) {
    // Leaving the list comes before collecting, so a coin's own callback then finds nothing to
    // erase, which is harmless.
    std::erase_if(listActiveCoinDrop, [&listCoin](const CoinDrop* coin) {
        return std::ranges::find(listCoin, coin) != listCoin.end();
    });
    for (CoinDrop* coin : listCoin) coin->CollectCoin();
}

void GroupEffectSprite::RemoveAllCoin() {
    RemoveAllCoin(listActiveCoinDrop);
}

}  // namespace Varnel
