#pragma once
// A label whose text fits the player's group: each line names the feature it speaks of, and
// only the lines whose feature this game has are shown, joined by line breaks, whenever the
// label is enabled (the A/B switches are set before any popup opens).

#include <string>
#include <vector>

#include "core/game_behaviour.h"

namespace Varnel {

class Game;

enum class GroupFeature {
    Always,
    GoldMine,            // an idle-gold upgrade: the headquarters' tab or the mine on the stage
    NoGoldMine,          // idle gold grows only as enemy structures fall
    GoldMineBuilding,    // the mine stands on the stage
    NoGoldMineBuilding,  // no mine on the stage
    ButtonX10,           // the x10 switch
    EnemyCoinDrop,       // fallen enemies leave coins to tap
    ProgressReward,      // the gift box
};

class GroupText : public GameBehaviour {
public:
    std::vector<std::string> lines;
    std::vector<GroupFeature> features;  // one per line; a line without one is always shown

    void OnEnable() override;

    static bool Has(const Varnel::Game& game, GroupFeature feature);
    std::string TextFor(const Varnel::Game& game) const;  // the lines shown, separated by "\n"
};

}  // namespace Varnel
