#pragma once
// One card of the unlock popup's strip: the kind's locked face, turned over to its unlocked
// face. The card grows while it turns, and its strip makes room for it.

#include <functional>

#include <glm/vec2.hpp>

#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

class UnitUnlock : public GameBehaviour {
public:
    static constexpr float GROWN_SCALE = 1.5f;
    static constexpr float FLIP_PAUSE = 0.1f;  // seconds between the growth and the turn

    Engine::GameObject* m_DisableObj = nullptr;   // the locked face
    Engine::GameObject* m_UnlockedObj = nullptr;  // the unlocked face
    Engine::RectTransform* m_RectRot = nullptr;   // turns about its y axis
    Engine::RectTransform* m_RectMain = nullptr;  // grows; the strip counts its scale
    Engine::Image* m_ImageView = nullptr;
    Engine::Label* m_UnitName = nullptr;
    UnitType unitType = UnitType::None;
    Engine::LayoutGroup* m_Layout = nullptr;  // the strip's, laid out again as the card grows
    float effectTime = 0.25f;                 // seconds of each step of the flip
    glm::vec2 Default{263.0f, 379.0f};

    void OnSetActive(bool isUnlocked);  // scale 1 and the face of the state
    // After delay seconds of real time, the flip; callback when it has ended.
    void TweenUnlock(std::function<void()> callback, Engine::LayoutGroup* layout, float delay);
    void OnVirtualUpdate(float scale);  // m_RectMain's scale, then the strip laid out again

private:
    void Flip(std::function<void()> callback, Engine::LayoutGroup* layout);
};

}  // namespace Varnel
