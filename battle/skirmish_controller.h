#pragma once
// The driver of the skirmish arena until the level flow exists: every frame it runs the battle's
// update list, it books each death with the battlefield group, sends the allies marching once
// none is still on the way to its rally point, and at quit it logs the survivors of each side
// and kind, one line each ("skirmish: Ally Infantry 12 alive").

#include <string_view>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class BaseComponent;
class BaseUnit;

class SkirmishController : public GameBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventUpdate,
                           public IEventQuitApp {
public:
    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "GamePlay.UNIT_DEAD" (sender: the dead object) and "GamePlay.CHECK_UNIT_MARCHING".
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    // OnUpdate of every active object of listBaseControl, over a snapshot of the list.
    void BehaviourUpdate(float deltaTime) override;
    void BehaviourQuitApp() override;  // the survivor lines

    // Once no ally walks to its rally point any more, every waiting ally marches and every
    // waiting enemy starts looking for targets.
    void CheckUnitMarching();
    int AliveCount(UnitTeam team, UnitType type) const;  // in the battlefield group's lists

private:
    void OnUnitDead(const EventParam& param);

    std::vector<BaseComponent*> snapshot_;  // kept, so a steady frame allocates nothing
    bool isMarching_ = false;               // the first march is logged
    bool isAllyBeaten_ = false;             // until the side takes the field again
    bool isEnemyBeaten_ = false;
};

}  // namespace Varnel
