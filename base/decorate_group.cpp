/*
 * Drives the two lights between day and night colours. OnUpdate counts time, flips the theme and
 * moves the current colours towards their targets, and ApplyColors copies them to the lights.
 * CheckThemeStatus brings a newly built stage in line with the theme already running.
 */
#include "base/decorate_group.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "config/color_config.h"
#include "config/game_config.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/display/light.h"

namespace Varnel {
namespace {

bool Reached(glm::vec4 color, glm::vec4 target) {
    return glm::distance(color, target) <= DecorateGroup::COLOR_TOLERANCE;
}

}  // namespace

void DecorateGroup::LocateGroup() {
    Pool::Set(this);
}

void DecorateGroup::ApplyColors() {
    if (m_MainLight) m_MainLight->color = m_MainLightColor;
    if (m_FillingLight) m_FillingLight->color = m_FillingLightColor;
}

void DecorateGroup::SetStageFire(bool isActive) {
    const GamePlayGroup* gamePlay = GamePlay();
    // With no current stage a flip leaves the torches alone; CheckThemeStatus sets them once a
    // stage is built.
    if (gamePlay && gamePlay->curStage) gamePlay->curStage->SetActiveFireEffect(isActive);
}

void DecorateGroup::OnUpdate(float deltaTime) {
    const Varnel::Game* game = Game();
    if (!game || !game->isHaveNightTheme) return;
    m_TimeCouter += deltaTime;
    if (m_TimeCouter >= game->changeThemeTime) {
        m_TimeCouter = 0.0;
        m_IsNight = !m_IsNight;
        SetStageFire(m_IsNight);
    }
    const Varnel::ColorConfig* colors = ColorConfig();
    if (!colors) return;
    m_MainLerpColor = m_IsNight ? colors->nightMainLightColor : colors->defaultMainLightColor;
    m_FillingLerpColor =
        m_IsNight ? colors->nightFillingLightColor : colors->defaultFillingLightColor;
    // Both lights must have arrived before the work stops; one still on its way keeps both moving.
    if (Reached(m_MainLightColor, m_MainLerpColor) &&
        Reached(m_FillingLightColor, m_FillingLerpColor)) {
        return;
    }
    // Each frame covers a share of the remaining gap: 0.5 x 0.02 s gives 1 percent. The cap keeps
    // a very long frame from overshooting the target.
    const float t = std::min(m_SmoothTime * deltaTime, 1.0f);
    m_MainLightColor = glm::mix(m_MainLightColor, m_MainLerpColor, t);
    m_FillingLightColor = glm::mix(m_FillingLightColor, m_FillingLerpColor, t);
    ApplyColors();
}

void DecorateGroup::SetDefaultTheme() {
    if (const Varnel::ColorConfig* colors = ColorConfig()) {
        // Current and target colours are set together, so no fade follows.
        m_MainLightColor = m_MainLerpColor = colors->defaultMainLightColor;
        m_FillingLightColor = m_FillingLerpColor = colors->defaultFillingLightColor;
    }
    ApplyColors();
    m_TimeCouter = 0.0;
    m_IsNight = false;
}

void DecorateGroup::CheckThemeStatus() {
    const Varnel::Game* game = Game();
    if (game && game->isHaveNightTheme && m_IsNight) {
        SetStageFire(true);
        return;
    }
    // Also reached when the night theme is off while m_IsNight is still set; OnUpdate would then
    // no longer flip it back.
    SetStageFire(false);
    SetDefaultTheme();
}

}  // namespace Varnel
