#pragma once
// The coins lying on the battlefield: it throws a splash of them around a fallen enemy, finds
// the neighbours of a tapped one and takes coins off the field. A child of the battlefield group.

#include <vector>

#include <glm/vec3.hpp>

#include "core/game_behaviour.h"
#include "core/play_ledger.h"

namespace Varnel {

class CoinDrop;

class GroupEffectSprite : public GameBehaviour {
public:
    static constexpr float SPLASH_RADIUS = 3.0f;  // the circle the coins land on
    static constexpr float CLOSE_COIN_DISTANCE = 5.0f;

    std::vector<CoinDrop*> listActiveCoinDrop;  // lying on the field, in order of their throw

    // numberCoin coins worth amount each, thrown from position onto a circle around it at equal
    // angles from a random start. Fewer than one coin throws none.
    void StartCoinSplash(int numberCoin, int amount, glm::vec3 position,
                         GoldSource source = GoldSource::Coins);
    // Every active coin closer than 5 units to the coin, the coin itself included.
    std::vector<CoinDrop*> GetAllCloseCoin(const CoinDrop& coin) const;
    // The coins leave the active list, then each is collected. Taken by value: each collected
    // coin's callback shrinks the active list, which may be the very list passed in.
    void RemoveAllCoin(std::vector<CoinDrop*> listCoin);
    void RemoveAllCoin();  // every active coin
};

}  // namespace Varnel
