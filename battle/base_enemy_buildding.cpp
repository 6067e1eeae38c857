/*
 * Runs an enemy structure from its first damage to its ruin, along with the soldiers it has
 * spawned. At 0 hit points OnDead either destroys it at once or, when m_IsHaveLastHit is set,
 * leaves it standing with a prompt until the player taps it. Both ways end in Destroy, which kills
 * the soldiers, saves the destroyed flag and, outside a load, raises the milestone event. Camera
 * flights to waiting structures go through the battle group's queue of zoom positions, with
 * isEnemyZoom holding the view on one. Soldiers sit in two parallel lists, listUnit and listSlot,
 * that must keep the same length.
 */
#include "battle/base_enemy_buildding.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "base/game_touch.h"
#include "battle/base_unit.h"
#include "battle/enemy_buiding_hitpoint.h"
#include "battle/game_play_group.h"
#include "battle/spawn_controller.h"
#include "config/color_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/game_ui.h"
#include "core/pool.h"
#include "core/random_helper.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/box_collider.h"
#include "engine/check.h"
#include "engine/display/particle_effect.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "services/controller/services_controller.h"

namespace Varnel {

namespace {

// Shown in place of zero while a structure with no hit points left waits for the final tap.
constexpr std::string_view kLastHitPercent = "0.01%";
constexpr std::string_view kLastHitNumber = "1";
constexpr int kSecondsPerHour = 3600;
constexpr int kOfflineLevelMargin = 5;
constexpr int kOfflinePercentPerLevel = 4;  // of the maximum, per hour

// hitPoint / maxHitPoint as a percentage with 2 decimals, rounded half to even on the exact
// ratio, in its shortest form: "33.33%", "50%", "12.5%".
std::string PercentText(int hitPoint, int maxHitPoint) {
    if (maxHitPoint <= 0) return "0%";
    // 64 bits, because hitPoint * 10000 leaves the int range from 214749 hit points on.
    const int64_t numerator = static_cast<int64_t>(hitPoint) * 10000;
    int64_t hundredths = numerator / maxHitPoint;
    const int64_t twiceRest = 2 * (numerator % maxHitPoint);
    // Twice the rest is compared with the divisor to find the half without fractions. 1 of 800 is
    // 12.5 hundredths, a tie on an even 12, giving 0.12%; 3 of 800 is 37.5, a tie on an odd 37,
    // giving 0.38%.
    if (twiceRest > maxHitPoint || (twiceRest == maxHitPoint && hundredths % 2 != 0)) {
        ++hundredths;
    }
    const int64_t whole = hundredths / 100;
    const int64_t cents = hundredths % 100;
    if (cents == 0) return fmt::format("{}%", whole);
    if (cents % 10 == 0) return fmt::format("{}.{}%", whole, cents / 10);
    // Padded to two digits, so 1205 hundredths read 12.05% and not 12.5%.
    return fmt::format("{}.{:02}%", whole, cents);
}

float Ratio(int hitPoint, int maxHitPoint) {
    // A maximum of 0 yields 0 instead of a division by zero.
    return maxHitPoint > 0 ? static_cast<float>(hitPoint) / static_cast<float>(maxHitPoint) : 0.0f;
}

bool IsDisplayHP(const Game* game) {
    return game && game->isDisplayHP;
}

bool IsDisplayHPPercent(const Game* game) {
    return game && game->isDisplayHPPercent;
}

}  // namespace

glm::vec3 BaseEnemyBuildding::CheckPos() const {
    return m_TransCheckPoint ? m_TransCheckPoint->GetTransform().Position() : CurrentWorldPos();
}

glm::vec3 BaseEnemyBuildding::AttackPos() const {
    if (!m_AttackCollider) return BaseDamageable::AttackPos();
    return RandomHelper::GetRandomPointInsideCollider(*m_AttackCollider);
}

glm::vec3 BaseEnemyBuildding::LookAtPos() const {
    if (!m_AttackCollider) return BaseDamageable::LookAtPos();
    return m_AttackCollider->GetTransform().Position();
}

bool BaseEnemyBuildding::m_IsAllowTouch() const {
    // Leaves only the span between the last hit and the destruction, because HandleMouseDown
    // destroys the structure without checking anything itself.
    return BaseDamageable::m_IsAllowTouch() && hitPoint <= 0 && !isDestroyed;
}

// [SECTION] Virtual operations

void BaseEnemyBuildding::AddUnit(BaseUnit* baseUnit) {
    if (!baseUnit) return;
    // With a full index the soldier goes into the slot of its rallyIndex, which must be set
    // beforehand and lie within a list already sized. Otherwise it is appended and unitCount
    // grows.
    if (IsFullIndex()) {
        const int slot = baseUnit->rallyIndex;
        ENGINE_CHECK(slot >= 0 && slot < static_cast<int>(listUnit.size()),
                     "BaseEnemyBuildding.AddUnit: the soldier's rally index has no slot");
        listUnit[slot] = baseUnit;
        listSlot[slot] = true;
    } else {
        ++unitCount;
        listUnit.emplace_back(baseUnit);
        listSlot.push_back(true);
    }
    CheckFullSlot();
}

int BaseEnemyBuildding::GoldDestroyReward() const {
    return 0;
}

bool BaseEnemyBuildding::IsFullIndex() const {
    return false;
}

void BaseEnemyBuildding::CheckFullSlot() {}

// [SECTION] Life of a structure

void BaseEnemyBuildding::OnResetAll() {
    BaseDamageable::OnResetAll();
    unitCount = 0;
    m_DamageEffectCounter = 0.0;
    SetObjectActive(m_PsDestroy, false);
    SetObjectActive(lastHitPrompt, false);
    SetActiveDisplay(false);
    // Set before SetDestructionState, which switches no more states than this count.
    m_DestructionStateCount = static_cast<int>(m_DestructionState.size());
    SetDestructionState(0);
    listUnit.clear();
    listSlot.clear();
    // Destroy switches the collider off, so a reused structure needs it back on.
    if (m_ClickCollider) m_ClickCollider->enabled = true;
    if (m_HitPoitUI) m_HitPoitUI->SetActiveHPText(IsDisplayHP(Game()));
}

void BaseEnemyBuildding::OnUpdate(float deltaTime) {
    // While the display is off, totalDamage keeps adding up. While it is on, hits of 30 and 45
    // within one interval appear as a single number for 75.
    if (!IsDisplayHP(Game())) return;
    m_DamageEffectCounter += static_cast<double>(deltaTime);
    if (m_DamageEffectCounter < DAMAGE_EFFECT_SECONDS) return;
    m_DamageEffectCounter = 0.0;
    if (totalDamage > 0 && m_HitPoitUI) {
        m_HitPoitUI->ShowEffectHP("-" + StringHelper::GetNumber(totalDamage));
    }
    totalDamage = 0;
}

void BaseEnemyBuildding::HandleMouseDown() {
    // The tap is the one path with isClick set, so it alone brings the effect and the ad.
    Destroy(true, false);
}

void BaseEnemyBuildding::SaveData() {
    PlayerData()->UpdateEnemyBuildingHP(buildingIndex, hitPoint);
}

void BaseEnemyBuildding::UpdateStatus() {
    // The bar stays hidden at full health.
    SetActiveDisplay(hitPoint != maxHitPoint);
    const float ratio = Ratio(hitPoint, maxHitPoint);
    if (m_HitPoitUI) {
        const Varnel::ColorConfig* colors = ColorConfig();
        m_HitPoitUI->SetHP(HitPointText(), ratio,
                           colors ? colors->GetHPColor(ratio) : glm::vec4(1.0f));
    }
    SetDestructionState(ratio < DAMAGED_RATIO ? 1 : 0);
}

void BaseEnemyBuildding::OnDead(bool isLoadData) {
    BaseDamageable::OnDead(isLoadData);
    // BuildingLoadData sets the flag before it calls OnDead, so a structure saved as destroyed
    // gets its ruined look here; isLoadData is handed on to keep the event and the haptic from
    // repeating.
    if (isDestroyed) {
        Destroy(false, isLoadData);
        return;
    }
    if (!m_IsHaveLastHit) {
        // Passes false even after a load: the record had no hit points but no destroyed flag
        // either, so the milestone event is raised now.
        Destroy(false, false);
        return;
    }
    if (IGameUI* ui = UI()) ui->HideAllPopup();
    // Queued before CheckZoom, which flies to the front of this queue. After a load the position
    // is queued but no flight starts from here.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->AddZoomPos(ZoomPos());
    if (!isLoadData) CheckZoom();
    // The last state is the ruin and the one before it the structure about to fall: with 4 states,
    // 2 is shown here and 3 in Destroy.
    SetDestructionState(m_DestructionStateCount - 2);
    SetObjectActive(lastHitPrompt, true);
    if (m_ClickCollider) m_ClickCollider->enabled = true;
    const Varnel::Game* game = Game();
    if (!IsDisplayHP(game)) {
        SetActiveDisplay(false);
        return;
    }
    SetActiveDisplay(true);
    if (m_HitPoitUI) {
        const float ratio = Ratio(hitPoint, maxHitPoint);
        const Varnel::ColorConfig* colors = ColorConfig();
        m_HitPoitUI->SetHP(IsDisplayHPPercent(game) ? kLastHitPercent : kLastHitNumber, ratio,
                           colors ? colors->GetHPColor(ratio) : glm::vec4(1.0f));
    }
}

void BaseEnemyBuildding::Destroy(bool isClick, bool isLoadData) {
    DestroyAllUnit();
    SetActiveDisplay(false);
    SetDestructionState(m_DestructionStateCount - 1);
    if (m_ClickCollider) m_ClickCollider->enabled = false;
    // From here on taps are refused and CheckSpawnUnit sends out no more soldiers.
    isDestroyed = true;
    PlayerData()->UpdateEnemyBuildingStatus(buildingIndex, true);
    SetObjectActive(lastHitPrompt, false);
    if (!isLoadData) {
        if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->RemoveZoomPos();
        RaiseDestroyMilestone();
        if (PlayerData()->isVibrateOn) Engine::Application::PlayHaptic(GetHapticType());
    }
    if (!isClick) return;
    SetObjectActive(m_PsDestroy, true);
    // Switched on, an effect plays from its start, as the editor's effects do.
    if (m_PsDestroy) {
        if (auto* effect = m_PsDestroy->GetComponentInChildren<Engine::ParticleEffect>(true)) {
            effect->Play();
        }
    }
    // For the castle the camera is not released from here either, since that happens in the ad's
    // closing callback.
    if (structureType != EnemyBuildingType::Castle) ShowInterstitial();
}

void BaseEnemyBuildding::RaiseDestroyMilestone() {
    // The ID and the reward are worked out now, not when the delay has passed.
    RaiseDelayed(DESTROY_EVENT_DELAY, GameEvents::DestroyStructure{ID(), GoldDestroyReward()},
                 this);
}

void BaseEnemyBuildding::ShowInterstitial() {
    // The ad may close after this structure's stage is gone: the callback holds nothing of it.
    auto onClose = [] {
        GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
        Varnel::GameTouch* touch = gamePlay ? gamePlay->gameTouch : nullptr;
        // If another position is queued, the camera goes straight there and isEnemyZoom stays set.
        // Otherwise the flag is cleared first, because CameraZoomOut does nothing while it is set.
        if (touch && gamePlay->isWaitZoom()) {
            touch->CameraZoomIn(gamePlay->queueZoomPos.front());
        } else if (touch) {
            touch->isEnemyZoom = false;
            touch->CameraZoomOut(ZOOM_OUT_DELAY, {});
        }
        TrackingEvent::ShowAdsFull event;
        event.position_name = ADS_POSITION_NAME;
        Pool::Get<AnalyticsOutbox>()->Push(event);
    };
    ServicesController* services = Services();
    // Without services the callback runs at once, otherwise the camera would stay held on the
    // building.
    if (!services) {
        onClose();
        return;
    }
    services->ShowFullAdsWithTime(Game()->timeDelayFullAds, onClose, {});
}

void BaseEnemyBuildding::CheckSpawnUnit() {
    if (isDestroyed || m_SpawnType != EnemySpawnType::One) return;
    if (SpawnController* spawn = Spawn()) spawn->SpawnListUnit(this, m_RallyPoints, CheckPos());
}

void BaseEnemyBuildding::RemoveUnit(BaseUnit* unit) {
    if (!unit) return;
    for (size_t i = 0; i < listUnit.size(); ++i) {
        if (listUnit[i].Get() != unit) continue;
        // The slot is emptied, not erased, so the other soldiers keep their indices and a loop
        // over the list stays valid while soldiers die.
        listUnit[i].Reset();
        listSlot[i] = false;
        CheckFullSlot();
        return;
    }
}

void BaseEnemyBuildding::DestroyAllUnit() {
    // The castle's fall ends the battle's updates, so bodies on it would never sink: they leave
    // with it, the fallen ones too.
    const bool isLeaving = structureType == EnemyBuildingType::Castle;
    // By index: a death frees its slot in place, the list keeps its length.
    for (size_t i = 0; i < listUnit.size(); ++i) {
        // Held in a local pointer because SetDead may empty the slot before SetDestroy is reached.
        BaseUnit* unit = listUnit[i].Get();
        if (!unit) continue;
        unit->SetDead();
        if (isLeaving) unit->SetDestroy();
    }
}

// Shows one state and hides the others; an index outside the list, such as -1 when a single state
// is asked for its second to last, hides them all.
void BaseEnemyBuildding::SetDestructionState(int currentState) {
    const int count =
        std::min(m_DestructionStateCount, static_cast<int>(m_DestructionState.size()));
    for (int i = 0; i < count; ++i) SetObjectActive(m_DestructionState[i], i == currentState);
    // Switched on once more because states may share an object: if 1 and 2 use the same one, the
    // loop turns it on at 1 and off again at 2.
    if (currentState >= 0 && currentState < count) {
        SetObjectActive(m_DestructionState[currentState], true);
    }
}

void BaseEnemyBuildding::CheckZoom() {
    GamePlayGroup* gamePlay = GamePlay();
    Varnel::GameTouch* touch = GameTouch();
    // While the view is held on one structure, a second that falls just stays queued; the ad's
    // closing callback moves on to it.
    if (!gamePlay || !touch || touch->isEnemyZoom || !gamePlay->isWaitZoom()) return;
    touch->isEnemyZoom = true;
    touch->CameraZoomIn(gamePlay->queueZoomPos.front());
}

Engine::HapticType BaseEnemyBuildding::GetHapticType() const {
    switch (structureType) {
        case EnemyBuildingType::Gate:
            return Engine::HapticType::MediumImpact;
        case EnemyBuildingType::Castle:
            return Engine::HapticType::HeavyImpact;
        default:
            return Engine::HapticType::Warning;
    }
}

void BaseEnemyBuildding::SetOfflineProgress(int levelUnit, int time) {
    // Soldiers at level 10 against a structure at level 5 give 0, so nothing happens; level 14
    // gives 4.
    const int levelsAbove = levelUnit - level - kOfflineLevelMargin;
    if (levelsAbove <= 0 || time <= 0 || maxHitPoint <= 0) return;
    // In whole numbers, so that 2 hours at 10 levels above take exactly 80 %. From 90000
    // second-levels on (25 hour-levels of 4 %) it takes everything.
    const int64_t secondLevels = static_cast<int64_t>(time) * levelsAbove;
    constexpr int64_t kAllAt =
        static_cast<int64_t>(kSecondsPerHour) * 100 / kOfflinePercentPerLevel;
    // Capping first keeps the product small. Half an hour at 4 levels is 7200 second-levels, which
    // takes 7200 * 500 / 90000 = 40 of 500 hit points.
    const int64_t damage =
        secondLevels >= kAllAt ? maxHitPoint : secondLevels * maxHitPoint / kAllAt;
    // At least 1, as short absences round down to 0. It goes through TakeDamage, so offline damage
    // can bring the structure down like a hit in battle.
    TakeDamage(static_cast<int>(std::clamp<int64_t>(damage, 1, maxHitPoint)));
}

// [SECTION] Helpers

void BaseEnemyBuildding::SetActiveDisplay(bool isActive) {
    if (m_HitPoitUI) SetObjectActive(&m_HitPoitUI->GetGameObject(), isActive);
}

std::string BaseEnemyBuildding::HitPointText() const {
    if (IsDisplayHPPercent(Game())) return PercentText(hitPoint, maxHitPoint);
    return StringHelper::GetNumber(hitPoint);
}

}  // namespace Varnel
