/*
 * Builds models out of simple shapes for the buildings and projectiles of a scene and decides
 * which scene objects they stand in for. The builder functions fill lists of parts once, into a
 * table that lives as long as the program. Collect then walks the scene, pairs what it finds with
 * a model, a stage, a matrix and colours in placements_, and notes the objects stood in for in
 * replaced_. Replaces searches that second list, which works only because Collect leaves it
 * sorted. PaintColor and PartMatrix turn a single part into its colour and its matrix.
 */
#include "app/frontend/world_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/frontend/world_palette.h"
#include "base/ally_barrack.h"
#include "base/ally_gold_mine.h"
#include "base/ally_main_building.h"
#include "base/army_decorate.h"
#include "base/unit_barrack_stages.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/projectile_bullet.h"
#include "engine/display/mesh_renderer.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Frontend {
namespace {

// Destruction stages: intact, damaged, waiting for the last hit, ruins.
constexpr uint8_t kI = 1, kD = 2, kL = 4, kR = 8;
// 1 + 2 + 4 = 7, every stage but the ruins.
constexpr uint8_t kStanding = kI | kD | kL;
// Barrack levels, one bit each from the first.
constexpr uint8_t kLevel2 = 2, kLevel3 = 4, kAnyLevel = 7;

using Model = std::vector<ModelPart>;

// The arguments are not in ModelPart's order: stages comes before rotation here. The default mask
// 0xff sets the bit of every stage, and the rotation is in degrees about x, y and z.
ModelPart Part(PartShape shape, Paint paint, glm::vec3 position, glm::vec3 size,
               uint8_t stages = 0xff, glm::vec3 rotation = glm::vec3(0.0f)) {
    return {shape, paint, position, size, rotation, stages};
}

// A row of battlements from a to b on top of a wall.
void AddMerlons(Model& out, glm::vec3 a, glm::vec3 b, int count, glm::vec3 size, uint8_t stages,
                uint8_t brokenStages = 0) {
    for (int i = 0; i < count; ++i) {
        // The first merlon stands at a and the last at b, with even steps between: six from -3.6
        // to 3.6 are 1.44 apart. A single one would divide by zero, so it stands halfway.
        const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        // The second of every three lacks the broken stages and leaves a gap there: of six,
        // numbers 1 and 4 go and four remain.
        const uint8_t s = i % 3 == 1 ? stages : static_cast<uint8_t>(stages | brokenStages);
        out.push_back(Part(PartShape::Box, Paint::Stone, a + (b - a) * t, size, s));
    }
}

void AddMerlonRing(Model& out, glm::vec3 centre, float radius, int count, glm::vec3 size,
                   uint8_t stages, uint8_t brokenStages) {
    for (int i = 0; i < count; ++i) {
        // The count divides the full circle, so the last merlon does not land on the first: nine
        // stand 40 degrees apart.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 at = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        // Here the first of every three goes, so a ring of nine loses 0, 3 and 6 when broken.
        const uint8_t s = i % 3 == 0 ? stages : static_cast<uint8_t>(stages | brokenStages);
        // The yaw is negated because a positive turn about y carries +x towards -z, while the
        // angle here grows towards +z. That way each merlon's local x points out of the ring.
        out.push_back(
            Part(PartShape::Box, Paint::Stone, at, size, s, {0.0f, -glm::degrees(angle), 0.0f}));
    }
}

// A pointed roof of two slabs along z over a hall of this width, its eaves at height y.
void AddGable(Model& out, glm::vec3 centre, float width, float depth, uint8_t stages) {
    // The roof reaches 0.3 past the wall on either side. A hall 6 wide gives half 3.3, rise 1.815,
    // a slab about 3.77 long and a tilt of about 28.8 degrees.
    const float half = width * 0.5f + 0.3f;
    const float rise = half * 0.55f;
    const float slab = std::hypot(half, rise);
    const float tilt = glm::degrees(std::atan2(rise, half));
    // Each slab is centred halfway between eaves and ridge, so with the length and tilt from above
    // both meet over the middle; the right one is the left one mirrored.
    out.push_back(Part(PartShape::Box, Paint::Roof,
                       centre + glm::vec3(-half * 0.5f, rise * 0.5f, 0.0f),
                       {slab, 0.22f, depth + 0.5f}, stages, {0.0f, 0.0f, tilt}));
    out.push_back(Part(PartShape::Box, Paint::Roof,
                       centre + glm::vec3(half * 0.5f, rise * 0.5f, 0.0f),
                       {slab, 0.22f, depth + 0.5f}, stages, {0.0f, 0.0f, -tilt}));
    // the gable ends, inside the slabs
    const float side = rise * 1.4142f;
    // A square turned by 45 degrees has half its diagonal above the centre, and side was chosen so
    // that this equals rise. Its upper corner just reaches the ridge; the lower half sinks into
    // the hall, so centre has to be at the top of the walls.
    out.push_back(Part(PartShape::Box, Paint::WoodDark, centre, {side, side, depth - 0.05f}, stages,
                       {0.0f, 0.0f, 45.0f}));
}

void AddFlag(Model& out, glm::vec3 foot, float height, uint8_t stages, Paint cloth = Paint::Cloth) {
    // Shapes are centred on their position, so the pole is raised by half its height to stand on
    // foot.
    out.push_back(Part(PartShape::Cylinder, Paint::Iron, foot + glm::vec3(0, height * 0.5f, 0),
                       {0.14f, height, 0.14f}, stages));
    // The cloth runs from 0.05 to 1.25 beside the pole's axis, so its inner edge overlaps the pole
    // and no gap shows.
    out.push_back(Part(PartShape::Box, cloth, foot + glm::vec3(0.65f, height - 0.45f, 0),
                       {1.2f, 0.75f, 0.06f}, stages));
}

// Scatters a fixed set of seven stones, the same heap for the same arguments. In spread, x and z
// widen the heap while y scales the stones themselves; in the table, x and z place a stone and w
// sizes it.
void AddRubble(Model& out, glm::vec3 centre, glm::vec3 spread, uint8_t stages) {
    const std::array<glm::vec4, 7> stones{{{-0.8f, 0.1f, -0.6f, 1.0f},
                                           {0.6f, 0.0f, -0.9f, 0.8f},
                                           {0.9f, 0.2f, 0.5f, 1.1f},
                                           {-0.4f, 0.0f, 0.8f, 0.7f},
                                           {0.1f, 0.3f, 0.0f, 1.3f},
                                           {-1.0f, 0.0f, 0.1f, 0.6f},
                                           {0.3f, 0.0f, -0.3f, 0.9f}}};
    for (size_t i = 0; i < stones.size(); ++i) {
        const glm::vec4 s = stones[i];
        // The turns come from the stone's place and its index, so neighbours do not line up. With
        // spread.y at 1.2, the stone of w 1.3 is 1.3 * 0.9 * 1.2 = 1.4 wide.
        out.push_back(Part(PartShape::Box, i % 2 == 0 ? Paint::Rock : Paint::StoneDark,
                           centre + glm::vec3(s.x * spread.x, s.w * 0.35f, s.z * spread.z),
                           glm::vec3(s.w * 0.9f, s.w * 0.6f, s.w * 0.8f) * spread.y, stages,
                           {s.x * 25.0f, static_cast<float>(i) * 37.0f, s.z * 20.0f}));
    }
}

// The models face their attackers along -z.
Model Castle() {
    // Damage is shown by swapping parts, not by changing them: where a part's mask ends, another
    // with the next stage's bit takes its place. When a mask changes, its counterpart must change
    // too, or a stage shows both or neither.
    Model m;
    m.push_back(Part(PartShape::Box, Paint::StoneDark, {0, 0.3f, 0}, {10.5f, 0.6f, 9}, kStanding));
    // The keep is 8 high and centred at 4, so it stands on the ground. For the last hit, the next
    // part replaces it with one 6 high that leans by 4 degrees.
    m.push_back(Part(PartShape::Box, Paint::Stone, {0, 4, 1}, {8, 8, 6}, kI | kD));
    m.push_back(Part(PartShape::Box, Paint::Stone, {0.4f, 3, 1}, {7, 6, 5.5f}, kL, {0, 0, 4}));
    // Merlons 0.8 high centred at 8.4 begin at 8, the top of the keep. The keep for the last hit
    // is lower, so they have no bit for that stage.
    AddMerlons(m, {-3.6f, 8.4f, -1.8f}, {3.6f, 8.4f, -1.8f}, 6, {0.8f, 0.8f, 0.6f}, kI, kD);
    AddMerlons(m, {-3.6f, 8.4f, 3.8f}, {3.6f, 8.4f, 3.8f}, 6, {0.8f, 0.8f, 0.6f}, kI, kD);
    // the curtain wall with the gate
    m.push_back(Part(PartShape::Box, Paint::Stone, {0, 2.75f, -4}, {8, 5.5f, 1.2f}, kI | kD));
    m.push_back(Part(PartShape::Box, Paint::Stone, {0, 2, -4}, {8, 4, 1.2f}, kL));
    AddMerlons(m, {-3.5f, 5.9f, -4}, {3.5f, 5.9f, -4}, 6, {0.7f, 0.8f, 1.3f}, kI, kD);
    m.push_back(
        Part(PartShape::Box, Paint::WoodDark, {0, 1.6f, -4.65f}, {2.6f, 3.2f, 0.2f}, kI | kD));
    // A cylinder turned 90 degrees about x becomes a disc facing the attackers. Centred on the
    // door's upper edge at 3.2, its upper half forms the arch.
    m.push_back(Part(PartShape::Cylinder, Paint::WoodDark, {0, 3.2f, -4.65f}, {2.6f, 0.2f, 2.6f},
                     kI | kD, {90, 0, 0}));
    m.push_back(
        Part(PartShape::Box, Paint::Iron, {0, 1.0f, -4.78f}, {2.6f, 0.18f, 0.06f}, kI | kD));
    m.push_back(
        Part(PartShape::Box, Paint::Iron, {0, 2.3f, -4.78f}, {2.6f, 0.18f, 0.06f}, kI | kD));
    // Takes the exact place of the door once that is gone, so the gateway reads as open.
    m.push_back(Part(PartShape::Box, Paint::Hole, {0, 1.6f, -4.65f}, {2.6f, 3.2f, 0.2f}, kL));
    // corner towers with pointed roofs
    for (const float x : {-5.0f, 5.0f}) {
        // The left tower is tall only while the castle is intact, the right one through the
        // damaged stage as well, so the towers do not fall together.
        const uint8_t tall = x < 0 ? kI : static_cast<uint8_t>(kI | kD);
        m.push_back(Part(PartShape::Cylinder, Paint::Stone, {x, 5, -4}, {3, 10, 3}, tall));
        m.push_back(Part(PartShape::Cone, Paint::Roof, {x, 11.5f, -4}, {3.8f, 3, 3.8f}, tall));
        m.push_back(Part(PartShape::Box, Paint::Hole, {x, 7, -5.52f}, {0.45f, 1.2f, 0.1f}, tall));
        // The stump covers the standing stages that tall leaves out: damaged and last hit on the
        // left, last hit alone on the right.
        const uint8_t stump = x < 0 ? static_cast<uint8_t>(kD | kL) : kL;
        m.push_back(Part(PartShape::Cylinder, Paint::Stone, {x, 3, -4}, {3, 6, 3}, stump));
        // The left rear tower outlasts its roof: at the last hit the shaft still stands while the
        // cone, added next, is gone. The right one goes as a whole.
        m.push_back(Part(PartShape::Cylinder, Paint::Stone, {x * 0.85f, 4.5f, 4}, {2.4f, 9, 2.4f},
                         x < 0 ? kStanding : static_cast<uint8_t>(kI | kD)));
        m.push_back(
            Part(PartShape::Cone, Paint::Roof, {x * 0.85f, 10.3f, 4}, {3, 2.6f, 3}, kI | kD));
    }
    m.push_back(Part(PartShape::Box, Paint::Hole, {-2, 5.5f, -2.05f}, {0.6f, 1.2f, 0.1f}, kI | kD));
    m.push_back(Part(PartShape::Box, Paint::Hole, {2, 5.5f, -2.05f}, {0.6f, 1.2f, 0.1f}, kI | kD));
    AddFlag(m, {0, 8, 1}, 4.5f, kI | kD);
    // Rubble follows the damage: this heap lies there from the damaged stage, the next one only
    // from the last hit.
    AddRubble(m, {-3, 0, -5.8f}, {1.6f, 1.2f, 0.8f}, kD | kL);
    AddRubble(m, {3.5f, 0, -5.6f}, {1.2f, 1.0f, 0.8f}, kL);
    // ruins
    m.push_back(Part(PartShape::Sphere, Paint::Rock, {0, 0, 0}, {12, 2.6f, 9.5f}, kR));
    m.push_back(Part(PartShape::Box, Paint::StoneDark, {-3.5f, 1.3f, -4}, {2.6f, 2.6f, 1.2f}, kR,
                     {0, 0, 8}));
    m.push_back(
        Part(PartShape::Box, Paint::StoneDark, {3, 1.8f, -4}, {2, 3.6f, 1.2f}, kR, {0, 0, -6}));
    m.push_back(
        Part(PartShape::Cylinder, Paint::Stone, {5, 1.2f, -4}, {3, 2.4f, 3}, kR, {6, 0, 4}));
    m.push_back(Part(PartShape::Box, Paint::WoodDark, {0.5f, 1.4f, 0.5f}, {5, 0.3f, 0.3f}, kR,
                     {0, 30, 18}));
    AddRubble(m, {0, 0.5f, -1}, {3.5f, 1.4f, 2.5f}, kR);
    return m;
}

// Builds two wing walls and two round towers, mirrored about x = 0, with the door between them.
// The wings reach from 2.4 to 6 on either side, 12 units across in all, the width the ruins' mound
// has too.
Model Gate() {
    Model m;
    for (const float x : {-4.2f, 4.2f}) {
        m.push_back(Part(PartShape::Box, Paint::Stone, {x, 2.5f, 0}, {3.6f, 5, 2}, kI | kD));
        // The lower wall for the last hit leans by a different angle on each side, which keeps the
        // wreck from looking mirrored.
        m.push_back(Part(PartShape::Box, Paint::Stone, {x, 1.8f, 0}, {3.6f, 3.6f, 2}, kL,
                         {0, 0, x < 0 ? 3.0f : -5.0f}));
        AddMerlons(m, {x - 1.4f, 5.4f, -0.7f}, {x + 1.4f, 5.4f, -0.7f}, 3, {0.7f, 0.8f, 0.6f}, kI,
                   kD);
        // Here the right tower falls first, the opposite of the castle. The stump below takes the
        // stages this mask leaves out.
        const uint8_t tall = x < 0 ? static_cast<uint8_t>(kI | kD) : kI;
        // 4.2 * 0.52 puts the towers at 2.18 from the middle. With a radius of 1.1 they reach in
        // to 1.08, so the edges of the door, at 1.2, are hidden inside them.
        m.push_back(Part(PartShape::Cylinder, Paint::Stone, {x * 0.52f, 2.7f, 0},
                         {2.2f, 5.4f, 2.2f}, tall));
        m.push_back(
            Part(PartShape::Cone, Paint::Roof, {x * 0.52f, 6.0f, 0}, {2.8f, 1.4f, 2.8f}, tall));
        m.push_back(Part(PartShape::Cylinder, Paint::Stone, {x * 0.52f, 2, 0}, {2.2f, 4, 2.2f},
                         x < 0 ? kL : static_cast<uint8_t>(kD | kL)));
    }
    m.push_back(Part(PartShape::Box, Paint::Stone, {0, 4.3f, 0}, {2.4f, 1.2f, 2}, kI | kD));
    m.push_back(
        Part(PartShape::Box, Paint::WoodDark, {0, 1.8f, -0.2f}, {2.4f, 3.6f, 1.2f}, kI | kD));
    // The broken door is thinner, and the turn of -14 degrees about x tips its top towards the
    // attackers.
    m.push_back(Part(PartShape::Box, Paint::WoodDark, {0.2f, 1.4f, -0.6f}, {2.4f, 3, 0.5f}, kL,
                     {-14, 0, -8}));
    for (const float y : {0.8f, 1.8f, 2.8f}) {
        // The door's front is at z -0.8 and the bands reach to -0.85; flush with the door they
        // would flicker against it.
        m.push_back(
            Part(PartShape::Box, Paint::Iron, {0, y, -0.82f}, {2.4f, 0.18f, 0.06f}, kI | kD));
    }
    m.push_back(
        Part(PartShape::Sphere, Paint::Iron, {0, 2.0f, -0.86f}, {0.3f, 0.3f, 0.1f}, kI | kD));
    AddRubble(m, {-1.5f, 0, -1.6f}, {1.0f, 0.9f, 0.6f}, kD | kL);
    m.push_back(Part(PartShape::Sphere, Paint::Rock, {0, 0, 0}, {12, 1.8f, 3.4f}, kR));
    m.push_back(
        Part(PartShape::Box, Paint::StoneDark, {-4.5f, 1.0f, 0}, {2.5f, 2, 1.6f}, kR, {0, 0, 7}));
    m.push_back(Part(PartShape::Box, Paint::WoodDark, {0.5f, 0.7f, -0.8f}, {2.6f, 0.25f, 1.2f}, kR,
                     {0, 20, 10}));
    AddRubble(m, {1.5f, 0.2f, 0}, {2.5f, 1.2f, 1.2f}, kR);
    return m;
}

// Builds a round tower whose shaft drops from 6.4 to 5 high for the last hit, losing the platform,
// the battlements and the upper slit with it.
Model Tower() {
    Model m;
    m.push_back(
        Part(PartShape::Cylinder, Paint::StoneDark, {0, 0.4f, 0}, {3.8f, 0.8f, 3.8f}, kStanding));
    m.push_back(Part(PartShape::Cylinder, Paint::Stone, {0, 3.2f, 0}, {3.1f, 6.4f, 3.1f}, kI | kD));
    m.push_back(Part(PartShape::Cylinder, Paint::Stone, {0, 2.5f, 0}, {3.0f, 5, 3.0f}, kL));
    m.push_back(Part(PartShape::Cylinder, Paint::StoneDark, {0, 6.6f, 0}, {4, 0.5f, 4}, kI | kD));
    // The platform's top is at 6.85, just where merlons 0.8 high centred at 7.25 begin; the ring
    // of 1.75 keeps their centres inside its radius of 2.
    AddMerlonRing(m, {0, 7.25f, 0}, 1.75f, 9, {0.55f, 0.8f, 0.6f}, kI, kD);
    m.push_back(Part(PartShape::Box, Paint::Hole, {0, 4.2f, -1.56f}, {0.35f, 1.2f, 0.1f}, kI | kD));
    // The slit and the door below stay through all standing stages: they reach past z -1.55 and so
    // show on the wide shaft as well as on the narrower one for the last hit.
    m.push_back(
        Part(PartShape::Box, Paint::Hole, {0, 2.0f, -1.56f}, {0.35f, 1.0f, 0.1f}, kStanding));
    m.push_back(
        Part(PartShape::Box, Paint::WoodDark, {0, 0.9f, -1.52f}, {1.0f, 1.6f, 0.1f}, kStanding));
    AddFlag(m, {0, 7, 1.5f}, 3.2f, kI);
    // A tilted remnant of the top, resting on the shortened shaft, which ends at 5.
    m.push_back(
        Part(PartShape::Box, Paint::StoneDark, {0.4f, 5.3f, 0.3f}, {2, 0.7f, 2}, kL, {10, 20, 14}));
    AddRubble(m, {0.6f, 0, -2.2f}, {0.9f, 0.8f, 0.5f}, kD | kL);
    m.push_back(Part(PartShape::Sphere, Paint::Rock, {0, 0, 0}, {4.6f, 1.8f, 4.6f}, kR));
    m.push_back(Part(PartShape::Cylinder, Paint::StoneDark, {0, 0.9f, 0}, {2.6f, 1.8f, 2.6f}, kR,
                     {8, 0, 6}));
    AddRubble(m, {0.4f, 0.3f, -0.5f}, {1.4f, 0.9f, 1.4f}, kR);
    return m;
}

// Builds a timber hall with a gabled roof. As damage grows the roof shrinks and then goes, the
// posts and spears vanish, and the walls sag, while the base and the doorway stay until the ruins.
Model EnemyBarrack() {
    Model m;
    m.push_back(
        Part(PartShape::Box, Paint::StoneDark, {0, 0.3f, 0}, {6.4f, 0.6f, 5.4f}, kStanding));
    m.push_back(Part(PartShape::Box, Paint::Wood, {0, 1.9f, 0}, {6, 2.6f, 5}, kI | kD));
    m.push_back(
        Part(PartShape::Box, Paint::Wood, {0.3f, 1.5f, 0}, {5.6f, 1.9f, 4.6f}, kL, {0, 0, 5}));
    for (const float x : {-2.9f, 2.9f}) {
        for (const float z : {-2.4f, 2.4f}) {
            m.push_back(
                Part(PartShape::Box, Paint::WoodDark, {x, 1.9f, z}, {0.35f, 2.6f, 0.35f}, kI | kD));
        }
    }
    AddGable(m, {0, 3.2f, 0}, 6, 5, kI);
    // The damaged roof is smaller and off centre. Its slabs cover x from -1.9 to 2.7 of a hall
    // that runs from -3 to 3, which leaves the walls' edges bare.
    AddGable(m, {0.4f, 3.0f, 0.4f}, 4, 3.5f, kD);
    m.push_back(
        Part(PartShape::Box, Paint::Hole, {0, 1.4f, -2.52f}, {1.5f, 2.0f, 0.1f}, kStanding));
    m.push_back(
        Part(PartShape::Box, Paint::Hole, {-1.9f, 2.2f, -2.52f}, {0.8f, 0.6f, 0.1f}, kI | kD));
    m.push_back(
        Part(PartShape::Box, Paint::Hole, {1.9f, 2.2f, -2.52f}, {0.8f, 0.6f, 0.1f}, kI | kD));
    // a rack of crossed spears by the door and a war banner
    for (const float tilt : {-22.0f, 22.0f}) {
        m.push_back(Part(PartShape::Cylinder, Paint::Wood, {2.2f, 1.5f, -3.0f}, {0.1f, 3.0f, 0.1f},
                         kI | kD, {0, 0, tilt}));
        // The shaft turns about its middle, so a tilt shifts its top sideways by minus the sine.
        // At 22 degrees the tip moves from 2.2 to 1.6, at -22 to 2.8, and the same tilt lines the
        // cone up with the shaft.
        m.push_back(Part(PartShape::Cone, Paint::Iron,
                         {2.2f - std::sin(glm::radians(tilt)) * 1.6f, 1.5f + 1.55f, -3.0f},
                         {0.25f, 0.5f, 0.25f}, kI | kD, {0, 0, tilt}));
    }
    AddFlag(m, {-2.4f, 0.6f, -3.0f}, 4.2f, kI | kD);
    AddRubble(m, {-1, 0, -3.2f}, {1.2f, 0.8f, 0.6f}, kD | kL);
    m.push_back(Part(PartShape::Sphere, Paint::Rock, {0, 0, 0}, {6.8f, 1.4f, 5.6f}, kR));
    // Four fallen beams fan out by index: the first lies at x -2 with a yaw of 25 degrees and a
    // tilt of 12, the last at 1.9 with 145 and -6.
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        m.push_back(Part(PartShape::Box, Paint::WoodDark,
                         {-2.0f + f * 1.3f, 0.8f, -0.5f + f * 0.3f}, {3.2f, 0.28f, 0.28f}, kR,
                         {0, 25 + f * 40, 12 - f * 6}));
    }
    AddRubble(m, {0, 0.2f, 0}, {2, 0.9f, 1.6f}, kR);
    return m;
}

// Builds a building without damage stages: its parts keep the full mask, and AddWhole places it at
// stage 0.
Model Headquarters() {
    Model m;
    m.push_back(Part(PartShape::Box, Paint::StoneDark, {0, 0.3f, 0}, {5.8f, 0.6f, 5.8f}));
    m.push_back(Part(PartShape::Box, Paint::Stone, {-0.4f, 1.9f, 0}, {4.4f, 2.6f, 5}));
    // AddGable and AddFlag have no default mask, so the full one is spelled out.
    AddGable(m, {-0.4f, 3.2f, 0}, 4.4f, 5, 0xff);
    m.push_back(Part(PartShape::Cylinder, Paint::Stone, {1.9f, 3.2f, 1.6f}, {2.2f, 6.4f, 2.2f}));
    m.push_back(Part(PartShape::Cone, Paint::Roof, {1.9f, 7.4f, 1.6f}, {2.9f, 2.2f, 2.9f}));
    // The cone's tip is at 7.4 + 1.1 = 8.5; a foot at 8.4 sinks the pole slightly into it.
    AddFlag(m, {1.9f, 8.4f, 1.6f}, 1.8f, 0xff, Paint::Gold);
    // Door and windows are on both long faces, so the hall looks finished from the front and from
    // behind.
    for (const float z : {-2.55f, 2.55f}) {
        m.push_back(Part(PartShape::Box, Paint::WoodDark, {-0.4f, 1.3f, z}, {1.4f, 1.9f, 0.12f}));
        m.push_back(Part(PartShape::Box, Paint::Hole, {-1.8f, 2.2f, z}, {0.6f, 0.7f, 0.1f}));
        m.push_back(Part(PartShape::Box, Paint::Hole, {1.0f, 2.2f, z}, {0.6f, 0.7f, 0.1f}));
    }
    m.push_back(Part(PartShape::Box, Paint::Cloth, {-0.4f, 2.75f, -2.62f}, {1.0f, 0.5f, 0.05f}));
    return m;
}

// Builds a rock mound with a timbered entrance on its +z side. AddWhole places it without the half
// turn that enemy buildings get, so the entrance faces along the object's own +z.
Model GoldMine() {
    Model m;
    m.push_back(Part(PartShape::Sphere, Paint::Rock, {0, 0.5f, -0.2f}, {4.6f, 3.4f, 4.2f}));
    m.push_back(Part(PartShape::Sphere, Paint::StoneDark, {-1.3f, 0.3f, 0.6f}, {2.2f, 1.6f, 2}));
    m.push_back(Part(PartShape::Box, Paint::Hole, {0, 0.8f, 1.75f}, {1.3f, 1.6f, 0.3f}));
    for (const float x : {-0.78f, 0.78f}) {
        m.push_back(Part(PartShape::Box, Paint::WoodDark, {x, 0.85f, 1.95f}, {0.28f, 1.7f, 0.28f}));
    }
    m.push_back(Part(PartShape::Box, Paint::WoodDark, {0, 1.75f, 1.95f}, {2.0f, 0.3f, 0.34f}));
    for (const glm::vec3 at : {glm::vec3(0.8f, 1.9f, 0.6f), glm::vec3(-0.6f, 2.1f, -0.3f),
                               glm::vec3(1.4f, 1.1f, 1.2f), glm::vec3(-1.5f, 1.0f, 1.2f)}) {
        // Each centre lies just beneath the mound's surface, so the nuggets stick out partly;
        // moving or shrinking the mound would bury them or leave them hanging.
        m.push_back(Part(PartShape::Sphere, Paint::Gold, at, {0.45f, 0.4f, 0.45f}));
    }
    // a cart of ore on its rails
    m.push_back(Part(PartShape::Box, Paint::Iron, {1.9f, 0.05f, 2.6f}, {0.12f, 0.1f, 2.2f}));
    m.push_back(Part(PartShape::Box, Paint::Iron, {2.5f, 0.05f, 2.6f}, {0.12f, 0.1f, 2.2f}));
    m.push_back(Part(PartShape::Box, Paint::Wood, {2.2f, 0.5f, 2.7f}, {0.9f, 0.55f, 0.7f}));
    // The cart's box ends at 0.775, so the ore centred at 0.8 shows its upper half as a heap.
    m.push_back(Part(PartShape::Sphere, Paint::Gold, {2.2f, 0.8f, 2.7f}, {0.8f, 0.4f, 0.6f}));
    return m;
}

// A barrack of the player's: a hall, its kind's banner on the roof, its kind's rack by the door;
// a tower from the third level on.
Model AllyBarrack(Varnel::UnitType kind) {
    // The stage masks mean levels here, not damage: Collect passes the level's index, capped at 2,
    // as the stage. Parts without a mask are in every level.
    Model m;
    m.push_back(Part(PartShape::Box, Paint::StoneDark, {0, 0.2f, 0}, {5, 0.4f, 4.6f}));
    m.push_back(Part(PartShape::Box, Paint::Wood, {0, 1.4f, 0}, {4.4f, 2.0f, 4}));
    for (const float x : {-2.15f, 2.15f}) {
        for (const float z : {-1.95f, 1.95f}) {
            m.push_back(Part(PartShape::Box, Paint::WoodDark, {x, 1.4f, z}, {0.3f, 2.0f, 0.3f}));
        }
    }
    AddGable(m, {0, 2.4f, 0}, 4.4f, 4, kAnyLevel);
    // The doorway and the banner in the kind's colour are repeated front and back, so the kind can
    // be told from either side.
    for (const float z : {-2.05f, 2.05f}) {
        m.push_back(Part(PartShape::Box, Paint::Hole, {0, 1.1f, z}, {1.2f, 1.6f, 0.1f}));
        m.push_back(Part(PartShape::Box, Paint::Kind, {0, 2.15f, z}, {1.5f, 0.5f, 0.12f}));
    }
    // The flag joins at the second level and stays at the third; the tower parts below carry the
    // third level's bit alone.
    AddFlag(m, {0, 3.6f, 0}, 2.2f, kLevel2 | kLevel3, Paint::Kind);
    m.push_back(
        Part(PartShape::Cylinder, Paint::Stone, {-2.4f, 2.2f, 1.6f}, {1.5f, 4.4f, 1.5f}, kLevel3));
    m.push_back(
        Part(PartShape::Cone, Paint::Roof, {-2.4f, 5.1f, 1.6f}, {2.0f, 1.6f, 2.0f}, kLevel3));
    // the kind's rack, at the hall's front right corner
    const glm::vec3 rack{2.9f, 0, -1.2f};
    // Each case lays its items out relative to rack, which at x 2.9 is clear of the hall's wall at
    // 2.2. Where 0xff is passed it is only the default written out, needed to reach the rotation
    // argument behind it.
    switch (kind) {
        case Varnel::UnitType::Infantry:
            for (int i = 0; i < 3; ++i) {
                const glm::vec3 at = rack + glm::vec3(0, 0.9f, static_cast<float>(i) * 0.45f);
                m.push_back(Part(PartShape::Box, Paint::Iron, at, {0.08f, 1.4f, 0.14f}));
                m.push_back(Part(PartShape::Box, Paint::Gold, at + glm::vec3(0, -0.35f, 0),
                                 {0.12f, 0.1f, 0.42f}));
            }
            // Turned 90 degrees about z, the flat cylinder stands on edge with its round face
            // towards x.
            m.push_back(Part(PartShape::Cylinder, Paint::Kind, rack + glm::vec3(0.15f, 0.9f, 1.45f),
                             {1.1f, 0.12f, 1.1f}, 0xff, {0, 0, 90}));
            break;
        case Varnel::UnitType::Archer:
            // Three discs on edge form a target. Each smaller one sits further out, with faces at
            // x 0.1, 0.18 and 0.24, so the wider one does not hide it.
            m.push_back(Part(PartShape::Cylinder, Paint::Straw, rack + glm::vec3(0, 1.2f, 0.6f),
                             {1.5f, 0.2f, 1.5f}, 0xff, {0, 0, 90}));
            m.push_back(Part(PartShape::Cylinder, Paint::Kind, rack + glm::vec3(0.08f, 1.2f, 0.6f),
                             {1.0f, 0.2f, 1.0f}, 0xff, {0, 0, 90}));
            m.push_back(Part(PartShape::Cylinder, Paint::Roof, rack + glm::vec3(0.14f, 1.2f, 0.6f),
                             {0.4f, 0.2f, 0.4f}, 0xff, {0, 0, 90}));
            m.push_back(Part(PartShape::Box, Paint::WoodDark, rack + glm::vec3(-0.2f, 0.5f, 0.6f),
                             {0.12f, 1.0f, 0.9f}));
            break;
        case Varnel::UnitType::Tanker:
            for (int i = 0; i < 2; ++i) {
                const glm::vec3 at = rack + glm::vec3(0, 0.95f, static_cast<float>(i) * 1.0f);
                m.push_back(
                    Part(PartShape::Box, Paint::Kind, at, {0.16f, 1.8f, 0.9f}, 0xff, {0, 0, -10}));
                // The shield's face is 0.08 from its middle and this strip reaches 0.12, so it
                // shows in front. Both need the same tilt to stay parallel.
                m.push_back(Part(PartShape::Box, Paint::Iron, at + glm::vec3(0.06f, 0, 0),
                                 {0.12f, 1.5f, 0.2f}, 0xff, {0, 0, -10}));
            }
            break;
        case Varnel::UnitType::Cannon:
            // A turn of 75 degrees about x lays the upright cylinder almost flat, its +z end
            // raised by 15 degrees.
            m.push_back(Part(PartShape::Cylinder, Paint::Iron, rack + glm::vec3(0, 0.7f, 0.6f),
                             {0.5f, 1.7f, 0.5f}, 0xff, {75, 0, 0}));
            for (const float z : {0.25f, 0.95f}) {
                m.push_back(Part(PartShape::Cylinder, Paint::Wood, rack + glm::vec3(0, 0.4f, z),
                                 {0.8f, 0.1f, 0.8f}, 0xff, {0, 0, 90}));
            }
            // Two balls 0.4 across and 0.4 apart, so they just touch.
            m.push_back(Part(PartShape::Sphere, Paint::Iron, rack + glm::vec3(0, 0.2f, 1.7f),
                             glm::vec3(0.4f)));
            m.push_back(Part(PartShape::Sphere, Paint::Iron, rack + glm::vec3(0, 0.2f, 2.1f),
                             glm::vec3(0.4f)));
            break;
        case Varnel::UnitType::Hammer:
            m.push_back(Part(PartShape::Box, Paint::Iron, rack + glm::vec3(0, 0.35f, 0.9f),
                             {0.7f, 0.7f, 1.1f}));
            m.push_back(Part(PartShape::Cylinder, Paint::Wood, rack + glm::vec3(0, 1.3f, 0.2f),
                             {0.14f, 2.2f, 0.14f}, 0xff, {0, 0, 12}));
            // The handle leans 12 degrees about its middle, which moves its top by about 1.1 * sin
            // 12 = 0.23 towards -x. The head's offset of -0.22 and its equal tilt keep it on the
            // end of the handle.
            m.push_back(Part(PartShape::Box, Paint::Iron, rack + glm::vec3(-0.22f, 2.4f, 0.2f),
                             {0.5f, 0.5f, 0.9f}, 0xff, {0, 0, 12}));
            break;
        case Varnel::UnitType::Sniper:
            for (int i = 0; i < 3; ++i) {
                const glm::vec3 at = rack + glm::vec3(0, 1.1f, static_cast<float>(i) * 0.4f);
                m.push_back(Part(PartShape::Box, Paint::WoodDark, at, {0.1f, 2.0f, 0.14f}, 0xff,
                                 {0, 0, -8}));
                // The lean of -8 degrees carries the upper end towards +x, hence the 0.1 sideways
                // for 0.9 up.
                m.push_back(Part(PartShape::Box, Paint::Iron, at + glm::vec3(0.1f, 0.9f, 0),
                                 {0.08f, 0.9f, 0.08f}, 0xff, {0, 0, -8}));
            }
            m.push_back(Part(PartShape::Box, Paint::Wood, rack + glm::vec3(-0.1f, 0.15f, 0.4f),
                             {0.4f, 0.3f, 1.4f}));
            break;
        // The hall stands without a rack; this fills the table's first slot.
        case Varnel::UnitType::None:
            break;
    }
    return m;
}

// Builds the site shown while a barrack's m_BuildingObj is active, the same for every kind: a
// half-laid base, posts with braces and planks, and a crane.
Model Scaffold() {
    Model m;
    m.push_back(Part(PartShape::Box, Paint::Stone, {0, 0.5f, 0}, {3.8f, 1.0f, 3.6f}));
    m.push_back(Part(PartShape::Box, Paint::Wood, {-0.6f, 1.4f, 0}, {2.4f, 0.8f, 3.4f}));
    for (const float x : {-2.1f, 2.1f}) {
        for (const float z : {-2.0f, 2.0f}) {
            m.push_back(Part(PartShape::Box, Paint::Wood, {x, 1.6f, z}, {0.2f, 3.2f, 0.2f}));
        }
        // A brace 4.6 long tilted by 32 degrees spans about 3.9 in z and 2.4 in height, nearly the
        // full distance between the posts at -2 and 2.
        m.push_back(Part(PartShape::Box, Paint::Wood, {x, 1.6f, 0}, {0.14f, 0.14f, 4.6f}, 0xff,
                         {32, 0, 0}));
    }
    for (const float z : {-2.0f, 2.0f}) {
        m.push_back(Part(PartShape::Box, Paint::Wood, {0, 2.4f, z}, {4.4f, 0.16f, 0.16f}));
        // At 0.8 of z the planks reach from 1.2 to 2.0, so their outer edge lies on the beam,
        // whose top at 2.48 is just beneath them.
        m.push_back(Part(PartShape::Box, Paint::Straw, {0, 2.55f, z * 0.8f}, {4.4f, 0.12f, 0.8f}));
    }
    // a crane's arm with its load
    m.push_back(Part(PartShape::Box, Paint::Wood, {1.0f, 3.4f, 0}, {3.4f, 0.14f, 0.14f}));
    m.push_back(Part(PartShape::Box, Paint::Wood, {2.1f, 2.6f, -2.6f}, {0.1f, 1.6f, 0.1f}));
    m.push_back(Part(PartShape::Box, Paint::Stone, {1.2f, 0.3f, -2.8f}, {0.8f, 0.6f, 0.6f}));
    m.push_back(Part(PartShape::Box, Paint::Stone, {0.4f, 0.2f, -2.9f}, {0.6f, 0.4f, 0.5f}, 0xff,
                     {0, 30, 0}));
    return m;
}

// Projectiles fly along their local +z, drawn larger than their template's so they read in flight.
Model Arrow() {
    // The head's turn of 90 degrees about x points the cone from +y to +z, the way of flight. The
    // two thin boxes at the tail cross, so the feathers show from above and from the side.
    return {
        Part(PartShape::Box, Paint::Wood, {0, 0, 0}, {0.16f, 0.16f, 1.2f}),
        Part(PartShape::Cone, Paint::Iron, {0, 0, 0.7f}, {0.34f, 0.4f, 0.34f}, 0xff, {90, 0, 0}),
        Part(PartShape::Box, Paint::Cloth, {0, 0, -0.5f}, {0.5f, 0.06f, 0.3f}),
        Part(PartShape::Box, Paint::Cloth, {0, 0, -0.5f}, {0.06f, 0.5f, 0.3f})};
}

Model Bullet() {
    // Longer in z than across, so it looks drawn out along its flight.
    return {Part(PartShape::Sphere, Paint::Gold, {0, 0, 0}, {0.3f, 0.3f, 0.5f})};
}

Model CannonBall() {
    return {Part(PartShape::Sphere, Paint::Iron, {0, 0, 0}, glm::vec3(0.75f))};
}

// Holds every model, built once. Placements are made from these vectors and AddWhole receives a
// mere span over one, so their contents must not change after construction.
struct ModelTable {
    Model castle = Castle(), gate = Gate(), tower = Tower(), enemyBarrack = EnemyBarrack();
    Model headquarters = Headquarters(), goldMine = GoldMine(), scaffold = Scaffold();
    Model arrow = Arrow(), bullet = Bullet(), cannonBall = CannonBall();
    // Collect indexes this by the number of the unit type, so the order has to follow the values
    // of UnitType, with None first; seven slots make 6 the highest index.
    std::array<Model, 7> barracks{
        AllyBarrack(Varnel::UnitType::None),   AllyBarrack(Varnel::UnitType::Infantry),
        AllyBarrack(Varnel::UnitType::Archer), AllyBarrack(Varnel::UnitType::Tanker),
        AllyBarrack(Varnel::UnitType::Cannon), AllyBarrack(Varnel::UnitType::Hammer),
        AllyBarrack(Varnel::UnitType::Sniper)};
};

const ModelTable& Models() {
    // Built at the first call and kept until the program ends, so references and spans into it
    // stay valid from one Collect to the next.
    static const ModelTable table;
    return table;
}

const Model& ProjectileModel(const Varnel::BaseProjectile& projectile) {
    // Told apart by dynamic type. Whatever is neither a bullet nor an arrow is drawn as a cannon
    // ball, so a new kind of projectile shows up even without a model of its own.
    if (dynamic_cast<const Varnel::ProjectileBullet*>(&projectile)) return Models().bullet;
    if (dynamic_cast<const Varnel::ProjectileArrow*>(&projectile)) return Models().arrow;
    return Models().cannonBall;
}

// Null for a type without a model; Collect then leaves the building and its own objects as they
// are.
const Model* EnemyModel(Varnel::EnemyBuildingType type) {
    switch (type) {
        case Varnel::EnemyBuildingType::Castle:
            return &Models().castle;
        case Varnel::EnemyBuildingType::Gate:
            return &Models().gate;
        case Varnel::EnemyBuildingType::Tower:
            return &Models().tower;
        case Varnel::EnemyBuildingType::Barrack:
            return &Models().enemyBarrack;
        default:
            return nullptr;
    }
}

// The first state is whole, the last the ruins; of four, the third waits for the last hit.
int DestructionStage(int index, int count) {
    // With four states, 0 to 3 map to themselves. With three they give 0, 1, 3, and with two 0, 3.
    // A single state is whole, not ruins, because the first test comes before the second.
    if (index <= 0) return 0;
    if (index >= count - 1) return 3;
    return count == 4 && index == 2 ? 2 : 1;
}

int ActiveIndex(std::span<Engine::GameObject* const> objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        // The first active entry wins, and null entries are skipped. An object under an inactive
        // parent does not count, so a hidden building gives -1.
        if (objects[i] && objects[i]->ActiveInHierarchy()) return static_cast<int>(i);
    }
    return -1;
}

glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

}  // namespace

// Most paints are fixed colours; Roof, Cloth and Kind come from the placement, which lets one
// model serve either team and each kind of unit.
glm::vec4 PaintColor(Paint paint, const ModelPlacement& placement) {
    switch (paint) {
        case Paint::Stone:
            return Rgb(0.66f, 0.63f, 0.6f);
        case Paint::StoneDark:
            return Rgb(0.45f, 0.43f, 0.44f);
        case Paint::Wood:
            return Rgb(0.6f, 0.42f, 0.25f);
        case Paint::WoodDark:
            return Rgb(0.34f, 0.22f, 0.13f);
        case Paint::Roof:
            // Only the colour is darkened; the alpha is set back to 1 so the roof stays opaque.
            return glm::vec4(glm::vec3(placement.team) * 0.85f, 1.0f);
        case Paint::Cloth:
            return placement.team;
        case Paint::Iron:
            return Rgb(0.32f, 0.33f, 0.37f);
        case Paint::Gold:
            return Rgb(1.0f, 0.8f, 0.22f);
        case Paint::Rock:
            return Rgb(0.52f, 0.47f, 0.42f);
        case Paint::Straw:
            return Rgb(0.88f, 0.76f, 0.42f);
        case Paint::Kind:
            return placement.kind;
        case Paint::Hole:
            return Rgb(0.09f, 0.07f, 0.07f);
    }
    // Reached only by a value that is none of the paints above, which then shows as white.
    return glm::vec4(1.0f);
}

glm::mat4 PartMatrix(const ModelPart& part) {
    glm::vec3 size = part.size;
    // A size.y of 10 therefore becomes a scale of 5, which on a mesh of 2 gives 10 again, so the
    // models can state real heights.
    if (part.shape == PartShape::Cylinder) size.y *= 0.5f;  // the mesh is two units high
    // The rightmost factor acts first: scale, then turn, then move. Scaling after the turn would
    // skew tilted boxes. The quaternion applies the angles about x first, then y, then z.
    return glm::translate(glm::mat4(1.0f), part.position) *
           glm::mat4_cast(glm::quat(glm::radians(part.rotation))) *
           glm::scale(glm::mat4(1.0f), size);
}

bool WorldModels::Replaces(const Engine::GameObject& object) const {
    // Climbs through the parents, so everything beneath a replaced object counts as replaced too.
    // The answer reflects the last Collect, and the listed pointers are only compared, not
    // followed.
    for (const Engine::GameObject* at = &object; at; at = at->Parent()) {
        if (std::binary_search(replaced_.begin(), replaced_.end(), at)) return true;
    }
    return false;
}

void WorldModels::AddReplaced(const Engine::GameObject* object) {
    // Null is allowed, so callers can pass on references that were not set in the scene. An object
    // added twice does no harm to the search.
    if (object) replaced_.push_back(object);
}

void WorldModels::AddWhole(const Engine::Component& building, std::span<const ModelPart> model,
                           glm::vec4 team) {
    const Engine::GameObject& object = building.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    // Only direct children with a mesh are listed. Listing the building itself would make Replaces
    // true for all of its children, including those that carry no mesh.
    for (const Engine::GameObject* child : object.Children()) {
        if (child->GetComponent<Engine::MeshRenderer>()) AddReplaced(child);
    }
    // These buildings have no stages and no kind of their own: stage 0, and the team's colour in
    // both places.
    placements_.push_back({model, 0, building.GetTransform().LocalToWorld(), team, team});
}

void WorldModels::Collect(const Engine::Scene& scene) {
    // Both lists are built anew on every call, so an object that has left the scene drops out at
    // the next one.
    placements_.clear();
    replaced_.clear();
    // Units, and the walkers after them, are only marked as replaced; no placement is made for
    // them here.
    for (const Varnel::BaseUnit* unit : scene.FindObjectsOfType<Varnel::BaseUnit>()) {
        AddReplaced(&unit->GetGameObject());
    }
    for (const Varnel::ArmyDecorate* walker : scene.FindObjectsOfType<Varnel::ArmyDecorate>()) {
        AddReplaced(&walker->GetGameObject());
    }
    for (const auto* projectile : scene.FindObjectsOfType<Varnel::BaseProjectile>()) {
        const Engine::GameObject& object = projectile->GetGameObject();
        // Listed before the check for activity, so an inactive projectile is marked as well but
        // gets no model.
        AddReplaced(&object);
        if (!object.ActiveInHierarchy()) continue;
        const glm::vec4 team = TeamColor(projectile->m_ProjectileTeam);
        placements_.push_back({ProjectileModel(*projectile), 0,
                               projectile->GetTransform().LocalToWorld(), team, team});
    }
    for (const auto* building : scene.FindObjectsOfType<Varnel::BaseEnemyBuildding>()) {
        const Model* model = EnemyModel(building->structureType);
        if (!model) continue;
        // All states are listed, not just the active one, so none of the building's own meshes
        // shows beside the model whichever state is on.
        for (const Engine::GameObject* state : building->m_DestructionState) AddReplaced(state);
        const int index = ActiveIndex(building->m_DestructionState);
        // With no state active the building gets no model, though its states remain replaced.
        if (index < 0) continue;
        const int count = static_cast<int>(building->m_DestructionState.size());
        // the stages turn structures away from the player; the models face the other way
        const glm::mat4 facing =
            glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0));
        // The half turn is the right-hand factor, so the model turns about its own origin before
        // the building's transform places it.
        placements_.push_back({*model, DestructionStage(index, count),
                               building->GetTransform().LocalToWorld() * facing,
                               TeamColor(Varnel::UnitTeam::Enemy),
                               TeamColor(Varnel::UnitTeam::Enemy)});
    }
    const glm::vec4 ally = TeamColor(Varnel::UnitTeam::Ally);
    for (const auto* main : scene.FindObjectsOfType<Varnel::AllyMainBuilding>()) {
        AddWhole(*main, Models().headquarters, ally);
    }
    for (const auto* mine : scene.FindObjectsOfType<Varnel::AllyGoldMine>()) {
        AddWhole(*mine, Models().goldMine, ally);
    }
    for (const auto* barrack : scene.FindObjectsOfType<Varnel::AllyBarrack>()) {
        const glm::mat4 place = barrack->GetTransform().LocalToWorld();
        AddReplaced(barrack->m_BuildingObj);
        // The scaffold is placed apart from the stages below, so a barrack gets both if both are
        // active.
        if (barrack->m_BuildingObj && barrack->m_BuildingObj->ActiveInHierarchy()) {
            placements_.push_back({Models().scaffold, 0, place, ally, ally});
        }
        // A barrack holds a list of stages for each of several unit types; each list with an
        // active stage places its own model.
        for (const Varnel::UnitBarrackStages* stages : barrack->listBarrackStages) {
            if (!stages) continue;
            for (const Engine::GameObject* stage : stages->ListStage) AddReplaced(stage);
            const int index = ActiveIndex(stages->ListStage);
            if (index < 0) continue;
            const auto kind = static_cast<size_t>(stages->unitType);
            // The hall grows with its level: 0.75, 0.875 and 1.0 for the indices 0, 1 and 2. Any
            // higher index stays at 1.0.
            const float scale = 0.75f + 0.125f * static_cast<float>(std::min(index, 2));
            // A type beyond the table takes the last slot instead of reading past the end. The
            // index is capped at 2 because the level masks have no bit above the third.
            placements_.push_back({Models().barracks[std::min(kind, size_t{6})], std::min(index, 2),
                                   place * glm::scale(glm::mat4(1.0f), glm::vec3(scale)), ally,
                                   KindColor(stages->unitType)});
        }
    }
    // Replaces uses a binary search, so this has to come after the last AddReplaced; an entry
    // added later could be missed.
    std::sort(replaced_.begin(), replaced_.end());
}

}  // namespace Frontend
