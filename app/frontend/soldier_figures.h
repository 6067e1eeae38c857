#pragma once
// Soldiers and decorative walkers drawn as posed figures facing the camera, in the world's 2D
// layer: each kind has its own silhouette (sword and shield, bow, great shield, cannon and
// crew, war hammer, long gun), its team's colours, and a pose from its animator's state (a
// stride, a swing or a draw, a fall) and from its hits (a flash and a recoil). A damaged
// soldier carries a small health bar. Walkers are villagers, never soldiers.

#include <cstdint>
#include <span>
#include <vector>

#include <imgui.h>

#include "core/game_types.h"
#include "engine/fwd.h"

namespace Frontend {

class DepthDrawList;

struct DrawnFigure {
    Varnel::UnitType kind = Varnel::UnitType::None;  // None for a walker
    Varnel::UnitTeam team = Varnel::UnitTeam::None;
    ImVec2 min, max;         // the figure's screen pixels, health bar left out
    uint32_t signature = 0;  // of the kinds and sizes of its shapes; places and colours left out
};

class SoldierFigures {
public:
    // Notes whose hit points dropped since the last frame; the only state drawing keeps.
    void RecordHits(const Engine::Scene& scene);
    void Draw(DepthDrawList& list, const Engine::Scene& scene, const Engine::Camera& camera,
              ImVec2 displaySize);
    std::span<const DrawnFigure> Drawn() const { return drawn_; }  // the last Draw's

private:
    struct HitMark {
        int id = 0;
        int hitPoint = 0;
        double hitTime = -1.0;  // game seconds of the last drop
    };

    std::vector<HitMark> marks_;  // by id
    std::vector<DrawnFigure> drawn_;
};

}  // namespace Frontend
