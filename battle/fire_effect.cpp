/*
 * Switches a torch by its light object and its flames' looping, skipping empty entries in the list
 * of flames.
 */
#include "battle/fire_effect.h"

#include "engine/display/particle_effect.h"
#include "engine/game_object.h"

namespace Varnel {

void FireEffect::SetActive(bool isActive) {
    if (m_LightObj) m_LightObj->SetActive(isActive);
    for (Engine::ParticleEffect* ps : m_ListPs) {
        if (!ps) continue;
        ps->settings.looping = isActive;
        if (isActive) ps->Play();
    }
}

}  // namespace Varnel
