#pragma once
// The three shooting kinds: arrows, bullets and cannon balls. The cannon also fires its muzzle
// effect and drives a second animator, its crew, beside the body models.

#include "battle/base_ranger_unit.h"

namespace Engine {
class Animator;
class ParticleEffect;
}  // namespace Engine

namespace Varnel {

class ArcherUnit : public BaseRangerUnit {
public:
    Varnel::UnitType unitType() const override;  // Archer
};

class SniperUnit : public BaseRangerUnit {
public:
    Varnel::UnitType unitType() const override;  // Sniper
};

class CannonUnit : public BaseRangerUnit {
public:
    Engine::Animator* m_SubPlayerAnim = nullptr;  // the crew; may be absent
    Engine::ParticleEffect* m_FireEffect = nullptr;

    Varnel::UnitType unitType() const override;  // Cannon
    void SetMovement(bool isMoving) override;    // the crew walks with it
    void OnDead(bool isLoadData) override;       // the crew falls too
    void OnResetAll() override;                  // the crew stands again
    void Shoot() override;                       // one shot and the muzzle fire
};

}  // namespace Varnel
