#pragma once
// One card of the unit choice popup: an unlocked kind the selected barrack can train. The kind
// it trains now carries the training and selected markers and ignores taps.

#include <functional>

#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

struct UnitConfig;

class UnitChooseSpawn : public GameBehaviour {
public:
    Engine::Label* m_TxtName = nullptr;
    Engine::Label* m_TxtLevel = nullptr;
    Engine::Image* m_ImgUnit = nullptr;
    Engine::Button* m_BtnSelected = nullptr;
    Engine::GameObject* m_SelectedObj = nullptr;
    Engine::GameObject* m_TrainingObj = nullptr;
    bool m_IsUnlocked = false;
    bool m_IsSelected = false;
    UnitType m_UnitType = UnitType::None;
    std::function<void()> m_SelectedCallback;  // the popup closes

    void OnInit(const UnitConfig& unitConfig);  // binds the tap; the kind, picture and name
    void SetSelectCallback(std::function<void()> callback);
    // Selected when the barrack trains this kind; the level; shown exactly while unlocked.
    void UpdateInfo(UnitType unitTypeSpawn);

private:
    // Unless selected or locked: the callback, then "GamePlay.CHOOSE_SPAWN_UNIT" with the kind.
    void Choose();
};

}  // namespace Varnel
