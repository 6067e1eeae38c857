/*
 * Shows the price of a build and raises the build request once the player can pay. Setup stores
 * the cost, CheckCanUpgrade turns cost and gold into a flag, and CheckBuild relies on that flag.
 */
#include "ui/popup_barrack_build.h"

#include <string>

#include <fmt/format.h>

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "config/game_config.h"
#include "config/unit_image_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/string_helper.h"
#include "data/player_secret.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupBarrackBuild::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnBuild, [this] { CheckBuild(); });
}

void PopupBarrackBuild::Setup(int time, int cost, std::string_view sprite) {
    // Stored before UpdateGold, because CheckCanUpgrade compares the player's gold with this
    // member.
    m_Cost = cost;
    SetText(m_TxtBuildTime, fmt::format("Build Time <color=#33ff03>{}</color>s", time));
    SetSprite(m_ImgType, sprite);
    SetText(m_TxtCost, StringHelper::GetNumber(cost));
    UpdateGold();
}

void PopupBarrackBuild::HandleUpdateGold() {
    CheckCanUpgrade();
}

// Without the kind's picture entry the line stays empty; the cards report a missing entry.
void PopupBarrackBuild::HandleUpdateInfo() {
    // The group, its selected barrack and the config may each be null; the label is then cleared
    // instead of keeping the previous kind.
    const AllyBarrack* barrack = GamePlay() ? GamePlay()->allyBarrackSelected : nullptr;
    const GameConfig* config = Config();
    std::string text;
    if (barrack && config) {
        const auto& images = config->DictUnitImage();
        const auto found = images.find(barrack->UnitTypeSpawn);
        if (found != images.end() && found->second) text = "Trains " + found->second->unitName;
    }
    SetText(kindLabel, text);
}

void PopupBarrackBuild::CheckCanUpgrade() {
    m_IsGoldEnough = PlayerData()->gold >= m_Cost;
    SetShown(m_NotEnoughObj, !m_IsGoldEnough);
}

void PopupBarrackBuild::CheckBuild() {
    // This is the result of the last gold check, not a new one; it starts false, so a click before
    // any check does nothing.
    if (!m_IsGoldEnough) return;
    Raise(GameEvents::BuildBarrack{});
    Hide(true);
}

}  // namespace Varnel
