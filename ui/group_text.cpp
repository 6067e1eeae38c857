/*
 * Builds a label's text from the lines whose feature the current game has. OnEnable passes the
 * game to TextFor, which tests each line with Has; nothing is written when there is no game.
 */
#include "ui/group_text.h"

#include "data/game.h"
#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

bool GroupText::Has(const Varnel::Game& game, GroupFeature feature) {
    // A mine of another version satisfies GoldMine and NoGoldMineBuilding together.
    const bool mineBuilding = game.isHaveGoldMine && game.goldMineVersion == 2;
    switch (feature) {
        case GroupFeature::Always:
            return true;
        case GroupFeature::GoldMine:
            return game.isHaveGoldMine;
        case GroupFeature::NoGoldMine:
            return !game.isHaveGoldMine;
        case GroupFeature::GoldMineBuilding:
            return mineBuilding;
        case GroupFeature::NoGoldMineBuilding:
            return !mineBuilding;
        case GroupFeature::ButtonX10:
            return game.isHaveButtonX10;
        case GroupFeature::EnemyCoinDrop:
            return game.isHaveEnemyCoinDrop;
        case GroupFeature::ProgressReward:
            return game.isHaveProgressReward;
    }
    return true;
}

std::string GroupText::TextFor(const Varnel::Game& game) const {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Features pair with lines by index, so three lines with one feature leave the last two
        // unconditional.
        const GroupFeature feature = i < features.size() ? features[i] : GroupFeature::Always;
        if (!Has(game, feature)) continue;
        // The break goes before a line once text exists, so skipped lines leave no blank rows.
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    return text;
}

void GroupText::OnEnable() {
    if (const Varnel::Game* game = Game()) {
        SetText(GetGameObject().GetComponent<Engine::Label>(), TextFor(*game));
    }
}

}  // namespace Varnel
