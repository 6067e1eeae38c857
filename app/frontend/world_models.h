#pragma once
// Models built in code from primitives that stand in for the looks of structures and buildings
// (castle, gate, tower, barracks, headquarters, gold mine, scaffold, ruins), picked each frame
// from what the game shows: a structure's active destruction state, a barrack's kind and stage.
// Soldiers are drawn as figures (soldier_figures.h); their template meshes are skipped too.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/fwd.h"

namespace Frontend {

enum class PartShape { Box, Cylinder, Sphere, Cone };  // each one unit across, centred

// A part's colour by role; Roof and Cloth take the owner's team, Kind its soldiers' kind.
enum class Paint {
    Stone,
    StoneDark,
    Wood,
    WoodDark,
    Roof,
    Cloth,
    Iron,
    Gold,
    Rock,
    Straw,
    Kind,
    Hole
};

struct ModelPart {
    PartShape shape = PartShape::Box;
    Paint paint = Paint::Stone;
    glm::vec3 position{0.0f};  // the centre, in the owner's local units
    glm::vec3 size{1.0f};      // full extent on each axis
    glm::vec3 rotation{0.0f};  // Euler degrees
    uint8_t stages = 0xff;     // bit k: drawn at stage k (a destruction state or a barrack level)
};

struct ModelPlacement {
    std::span<const ModelPart> parts;
    int stage = 0;
    glm::mat4 model{1.0f};
    glm::vec4 team{1.0f};
    glm::vec4 kind{1.0f};
};

glm::vec4 PaintColor(Paint paint, const ModelPlacement& placement);
glm::mat4 PartMatrix(const ModelPart& part);  // unit shape to the part's place in its owner

class WorldModels {
public:
    // This frame's placements and the objects whose template meshes they replace.
    void Collect(const Engine::Scene& scene);
    std::span<const ModelPlacement> Placements() const { return placements_; }
    // The object or one of its ancestors is drawn by a model or a figure.
    bool Replaces(const Engine::GameObject& object) const;

private:
    void AddReplaced(const Engine::GameObject* object);
    // A building drawn whole by one model in place of its meshes.
    void AddWhole(const Engine::Component& building, std::span<const ModelPart> model,
                  glm::vec4 team);

    std::vector<ModelPlacement> placements_;
    std::vector<const Engine::GameObject*> replaced_;  // sorted
};

}  // namespace Frontend
