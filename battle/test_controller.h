#pragma once
// A developer harness that sits in the battle scene and plays no part in the game. Its editor
// tool estimates, by drawing eased attack factors, how often an ally survives two enemy hits.

#include <string_view>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "engine/tween/ease.h"

namespace Varnel {

struct WaveData {
    int allyCount = 0;
    int totalHitDeal = 0;
};

class TestController : public GameBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventUpdate {
public:
    int totalIterate = 0;  // draws of TestEaseFunction
    int allyHp = 0;
    int enemyDamage = 0;
    float minAttackPercent = 0.0f;  // the factor at the ease's start
    float maxAttackPercent = 0.0f;  // and at its end
    Engine::Ease attackEase = Engine::Ease::Linear;
    std::vector<WaveData> m_WaveAttackData;  // kept for the editor, not read
    int m_HitDealToGate = 0;                 // kept for the editor, not read

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // "NONE" logs "event none"; "GamePlay.NEW_GAME" schedules an empty call 0.5 s later.
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void BehaviourUpdate(float) override {}

    // totalIterate times: two factors, each eased between the two percents at a uniform point
    // of the shared generator; logs as errors the percentage of draws where (first + second) x
    // enemyDamage < allyHp, and the average first factor. No draws without a positive count.
    void TestEaseFunction();
};

}  // namespace Varnel
