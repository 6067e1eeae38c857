#pragma once
// The battlefield of one level: the player's barrack slots, the enemy structures grouped into
// milestones, torches, the paths of the decorative soldiers and the gold mine. Each lane is
// conquered milestone by milestone; the current milestone of a lane is the first one that still
// has a structure of exactly that lane standing in the save record.

#include <map>
#include <vector>

#include "battle/base_component.h"
#include "battle/milestone.h"
#include "data/player_entries.h"

namespace Varnel {

class AllyBarrack;
class FireEffect;

class StageComponent : public BaseComponent {
public:
    std::vector<AllyBarrack*> listAllyBarrack;    // in slot order
    std::vector<Milestone> listMilestone;         // in the order they are conquered
    Engine::GameObject* m_BaseControl = nullptr;  // parent of the buildings of both sides
    std::vector<BaseComponent*> m_ListBaseComp;   // every battlefield object below m_BaseControl
    std::vector<FireEffect*> m_ListFireEffect;    // every torch below m_BaseControl
    // Each child is a path of a decorative soldier; its children are the way points, in order.
    Engine::GameObject* transDecorate = nullptr;
    std::vector<float> m_ListRallyPosX;  // per barrack slot, the x offset of its rally group
    Engine::GameObject* m_GoldMineObj = nullptr;
    int m_TotalMilestone = 0;               // set when the level is initialised
    std::map<int, int> m_DictCurMilestone;  // per lane, the index of the current milestone
    std::vector<int> m_ListLane;            // lanes of the structures, by first appearance

    // Registers the stage's objects with the battlefield group, numbers slots and structures
    // (structures over the whole stage, milestone after milestone), initialises every object
    // and shows the gold mine only with the gold mine of version 2.
    void OnInitNewLevel();
    void LoadData(const std::vector<AllyBuildingData>& listAllyBuilding,
                  const std::vector<EnemyBuildingData>& listEnemyBuilding);
    // Saved level and kind per slot; kind None trains infantry.
    void AllyLoadData(const std::vector<AllyBuildingData>& listAlly);
    // Saved level, hit points and destroyed flag per structure; a record without a level gets
    // its milestone's level, and full hit points when it stands, written to the save record.
    void EnemyLoadData(const std::vector<EnemyBuildingData>& listEnemy);

    int GetCurMilestoneCache(int lane) const;  // 0 for a lane it does not know
    void SetCurMilestoneCache(int lane, int milestone);
    void SetCacheCurMilestone();                  // every lane of m_ListLane, from the save record
    int GetCurMilestoneWithLane(int lane) const;  // the same for one lane, not stored
    // No saved structure of exactly that lane at that milestone stands or is undestroyed.
    bool IsReachCurMilestone(int milestone, int lane) const;
    // The buildingIndex of every slot of the lane (every slot for lane 0), in slot order.
    std::vector<int> GetListIndexBarrack(int lane) const;
    void SetActiveFireEffect(bool isActive);  // every torch that still exists

    // [SECTION] Authoring, run by the content tool on a template, never while playing
    void GetBaseComp();              // m_ListBaseComp from below m_BaseControl, inactive included
    void GetFireEffect();            // m_ListFireEffect likewise
    void SetStageComponentParams();  // listAllyBarrack from below the stage, in tree order
    // Shows only what the walkable mesh is built from: background, camp, guard post and gate
    // doors off, the walkable surface on. Nothing is restored afterwards.
    void PrepareWalkableSurface();

    static constexpr std::string_view WALKABLE_SURFACE_MARK = "WalkableSurface";
};

}  // namespace Varnel
