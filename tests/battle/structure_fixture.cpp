/*
 * Builds enemy structures entirely from code and wires them into the battle, so that tests need no
 * content files. Furnish fills the fields and child objects a structure refers to, writes its save
 * entry, and only then resets it and hands it to the group. The constructor and destructor switch
 * the application to headless and back around each test. Small readers tell which look or object
 * is shown, and Frame moves the battle and the engine on by the same time.
 */
#include "tests/battle/structure_fixture.h"
#include "tests/support/test_services.h"

#include "battle/enemy_barrack.h"
#include "battle/enemy_gate.h"
#include "data/player_secret.h"
#include "engine/application.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "services/controller/services_controller.h"

namespace Testing {

// The application info is shared by the whole process, so the old flag is kept for the destructor.
// Reading the info, changing one field and writing it back leaves the other fields as they were.
StructureTest::StructureTest() {
    listener->bookDeaths = group;
    listener->forwardSpawns = spawn;
    Engine::ApplicationInfo info = Engine::Application::Info();
    wasHeadless_ = info.isHeadless;
    info.isHeadless = true;
    Engine::Application::SetInfo(info);
}

// Reads the info afresh, so that only the headless flag goes back and other changes made during
// the test stay.
StructureTest::~StructureTest() {
    Engine::ApplicationInfo info = Engine::Application::Info();
    info.isHeadless = wasHeadless_;
    Engine::Application::SetInfo(info);
}

void StructureTest::Furnish(Varnel::BaseEnemyBuildding& structure, const StructureDef& def) {
    Engine::GameObject& root = structure.GetGameObject();
    root.GetTransform().SetPosition(def.pos);
    structure.unitTeam = Varnel::UnitTeam::Enemy;
    structure.isBuilding = true;
    structure.structureType = def.type;
    structure.m_IsHaveLastHit = def.isHaveLastHit;
    structure.m_SpawnType = def.spawnType;
    structure.unitSpawnType = def.unitSpawnType;
    structure.buildingIndex = def.buildingIndex;
    structure.hitPoint = def.hitPoint;
    structure.maxHitPoint = def.hitPoint;
    structure.m_ClickCollider = &root.AddComponent<Engine::BoxCollider>();

    Engine::GameObject& looks = Make("Looks", &root);
    for (int i = 0; i < def.looks; ++i) {
        structure.m_DestructionState.push_back(&Make("Look", &looks));
    }
    for (int i = 0; i < def.rallyPoints; ++i) {
        Engine::GameObject& point = Make("Rally", &root);
        // Points stand in a row one unit apart: nine of them run from x = -4 to x = 4, centred on
        // the structure and one unit to its -z side.
        point.GetTransform().SetLocalPosition({static_cast<float>(i) - 4.0f, 2.0f, -1.0f});
        structure.m_RallyPoints.push_back(&point);
    }
    Engine::GameObject& check = Make("CheckPoint", &root);
    check.GetTransform().SetLocalPosition(kCheckOffset);
    structure.m_TransCheckPoint = &check;
    Engine::GameObject& volume = Make("AttackVolume", &root);
    volume.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    structure.m_AttackCollider = &volume.AddComponent<Engine::BoxCollider>();
    structure.m_AttackCollider->size = {4.0f, 4.0f, 2.0f};
    structure.m_AttackCollider->enabled = false;
    structure.lastHitPrompt = &MakeInactive("Prompt", &root);
    structure.m_PsDestroy = &MakeInactive("DestroyEffect", &root);
    // Only a gate has a zoom point, so other classes skip this.
    if (auto* gate = dynamic_cast<Varnel::EnemyGate*>(&structure)) {
        gate->m_ZoomPoint = &Make("ZoomPoint", &root);
        gate->m_ZoomPoint->GetTransform().SetLocalPosition(kZoomOffset);
    }

    Engine::GameObject& display = MakeInactive("HitPoints", &root);
    auto& hitPoints = display.AddComponent<Varnel::EnemyBuidingHitpoint>();
    hitPoints.m_TxtHP = &Make("Text", &display).AddComponent<Engine::Label>();
    Engine::GameObject& effect = Make("Effect", &display);
    effect.AddComponent<Engine::RectTransform>();
    hitPoints.m_TxtEffect = &effect.AddComponent<Engine::Label>();
    hitPoints.m_ImgFillHp = &Make("Fill", &display).AddComponent<Engine::Image>();
    structure.m_HitPoitUI = &hitPoints;

    auto& saved = group->PlayerData()->listEnemyBuilding;
    // Grows the list just far enough: index 2 in an empty list makes it three long. Entries of
    // structures built earlier are kept.
    if (static_cast<int>(saved.size()) <= def.buildingIndex) saved.resize(def.buildingIndex + 1);
    saved[def.buildingIndex] = Varnel::EnemyBuildingData(0, 0, def.hitPoint, 0);

    // Fields, children and save entry are complete before the reset, and the group sees the
    // structure only after it.
    structure.OnInit();
    group->AddStructure(&structure);
    group->AddToUpdate(&structure);
}

// A second active look ends the search at once: with looks 1 and 3 active the result is -1, not 1.
// Only each look's own flag counts, not that of its parents.
int StructureTest::LookShown(const Varnel::BaseEnemyBuildding& structure) {
    int shown = -1;
    for (size_t i = 0; i < structure.m_DestructionState.size(); ++i) {
        if (!structure.m_DestructionState[i]->ActiveSelf()) continue;
        if (shown != -1) return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

bool StructureTest::IsOn(const Engine::GameObject* object) {
    return object && object->ActiveSelf();
}

bool StructureTest::IsDisplayShown(const Varnel::BaseEnemyBuildding& structure) const {
    return IsOn(&structure.m_HitPoitUI->GetGameObject());
}

// Later calls return early, so an ad setting changed by a test is not set back here.
Varnel::ServicesController& StructureTest::Services() {
    if (services_) return *services_;
    services_ = &StartServices(Make("Services"), store_);
    services_->config.IsEditorAdsLoaded = true;  // the stand-in shows only ads it has
    return *services_;
}

void StructureTest::Frame(float seconds) {
    Step(seconds);
    RunFrames(1, seconds);
}

}  // namespace Testing
