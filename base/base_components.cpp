/*
 * Registers the base's components under the names templates use, together with the fields a
 * template may set. The three building kinds go through RegisterAllyBuilding, which binds the
 * fields of their common base class and hands back the binder, so a kind can add its own. State
 * that changes during play is left unbound, and a copied barrack has its own state reset.
 */
#include "base/base_components.h"

#include "base/ally_barrack.h"
#include "base/ally_controller.h"
#include "base/ally_gold_mine.h"
#include "base/ally_main_building.h"
#include "base/army_decorate.h"
#include "base/booster_controller.h"
#include "base/build_slot_hint.h"
#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "base/unit_barrack_stages.h"
#include "base/upgrade_controller.h"
#include "core/register_game_enum.h"
#include "engine/display/light.h"
#include "engine/display/particle_effect.h"
#include "engine/template/component_registry.h"
#include "engine/ui/image.h"

namespace Varnel {

namespace {

// T must derive from BaseAllyBuilding, as the two member pointers belong to that class. The binder
// returned is typed for T, which is what lets AllyBarrack chain its own members after the common
// ones.
template <class T>
Engine::ComponentBinder<T> RegisterAllyBuilding(Engine::ComponentRegistry& registry,
                                                const char* name) {
    auto binder = registry.Register<T>(name);
    binder.Field("m_ZoomPoint", &BaseAllyBuilding::m_ZoomPoint)
        .Field("buildingType", &BaseAllyBuilding::buildingType);
    return binder;
}

}  // namespace

// The strings are the link to the templates: renaming a C++ member is harmless while its string
// stays, but changing a string breaks the templates that use it.
void RegisterBaseComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    // The enum comes before the buildings, whose buildingType field has this type.
    RegisterGameEnum<AllyBuildingType>(registry);
    registry.Register<GameTouch>("GameTouch");
    registry.Register<IdleGroup>("IdleGroup");
    registry.Register<BoosterController>("BoosterController");
    // Only the lights, rotations, parent object and smoothing factor are bound. The current and
    // target colours, the night flag and the counter are worked out during play.
    registry.Register<DecorateGroup>("DecorateGroup")
        .Field("m_MainLight", &DecorateGroup::m_MainLight)
        .Field("m_FillingLight", &DecorateGroup::m_FillingLight)
        .Field("m_TransFillingLight", &DecorateGroup::m_TransFillingLight)
        .Field("m_FillingLightDefaultRot", &DecorateGroup::m_FillingLightDefaultRot)
        .Field("m_FillingLightNightRot", &DecorateGroup::m_FillingLightNightRot)
        .Field("transArmyDecorate", &DecorateGroup::transArmyDecorate)
        .Field("m_SmoothTime", &DecorateGroup::m_SmoothTime);
    RegisterAllyBuilding<AllyMainBuilding>(registry, "AllyMainBuilding");
    RegisterAllyBuilding<AllyGoldMine>(registry, "AllyGoldMine");
    // The common building fields are bound already, so this list holds only what a barrack adds to
    // them.
    RegisterAllyBuilding<AllyBarrack>(registry, "AllyBarrack")
        .Field("m_TransProgress", &AllyBarrack::m_TransProgress)
        .Field("m_TransIcon", &AllyBarrack::m_TransIcon)
        .Field("m_TransRallyGroup", &AllyBarrack::m_TransRallyGroup)
        .Field("m_UpgradeProgressObj", &AllyBarrack::m_UpgradeProgressObj)
        .Field("m_TrainingProgressObj", &AllyBarrack::m_TrainingProgressObj)
        .Field("m_BuildingObj", &AllyBarrack::m_BuildingObj)
        .Field("m_BuildSlot", &AllyBarrack::m_BuildSlot)
        .Field("m_ObjectType", &AllyBarrack::m_ObjectType)
        .Field("m_ImgProgressUpgrade", &AllyBarrack::m_ImgProgressUpgrade)
        .Field("m_ImgProgressTrain", &AllyBarrack::m_ImgProgressTrain)
        .Field("m_PsBuilding", &AllyBarrack::m_PsBuilding)
        .Field("m_TransRallyPoints", &AllyBarrack::m_TransRallyPoints)
        .Field("UnitTypeSpawn", &AllyBarrack::UnitTypeSpawn)
        .Field("listBarrackStages", &AllyBarrack::listBarrackStages)
        .Field("laneAttack", &AllyBarrack::laneAttack)
        .Field("spawnPoint", &AllyBarrack::spawnPoint)
        .AfterCopy([](AllyBarrack& copy) {
            // A copy starts uninitialised and with both lists empty. Otherwise it would carry over
            // the stages and units its source had gathered, and count as set up without having
            // been.
            copy.m_IsInit = false;
            copy.m_ListStage.clear();
            copy.m_ListUnit.clear();
        });
    registry.Register<UnitBarrackStages>("UnitBarrackStages")
        .Field("unitType", &UnitBarrackStages::unitType)
        .Field("ListStage", &UnitBarrackStages::ListStage);
    // Speed is the only setting, because Setup supplies the segment and works out the rest from
    // it.
    registry.Register<ArmyDecorate>("ArmyDecorate").Field("m_Speed", &ArmyDecorate::m_Speed);
    registry.Register<AllyController>("AllyController");
    registry.Register<UpgradeController>("UpgradeController");
    // Members not set by a template keep the defaults of the class. Without a marker the hint does
    // nothing.
    registry.Register<BuildSlotHint>("BuildSlotHint")
        .Field("marker", &BuildSlotHint::marker)
        .Field("height", &BuildSlotHint::height)
        .Field("bob", &BuildSlotHint::bob)
        .Field("pulseSeconds", &BuildSlotHint::pulseSeconds);
}

}  // namespace Varnel
