#pragma once
// A soldier that fights hand to hand: its hit strikes the target, or, with an area, every
// soldier of the other side around it and an enemy structure it attacks.

#include <vector>

#include "battle/base_unit.h"

namespace Engine {
class ParticleEffect;
}

namespace Varnel {

class BaseMeleeUnit : public BaseUnit {
public:
    static constexpr float KNOCK_BACK_MIN = 2.0f;  // world units, for a Hammer's area kill
    static constexpr float KNOCK_BACK_MAX = 4.0f;

    Engine::ParticleEffect* m_AttackEffect = nullptr;  // played on one hit in three

    void PerformAttack() override;

protected:
    float RangeShrinkMin() const override { return 0.5f; }

    BaseMeleeUnit() = default;
    BaseMeleeUnit(const BaseMeleeUnit&) = default;

private:
    void HitArea();
    void KnockBack(BaseDamageable& victim) const;  // away from this soldier

    // The other side's soldiers at the hit: deaths shrink the live list while it is walked.
    std::vector<BaseUnit*> areaTargets_;
};

}  // namespace Varnel
