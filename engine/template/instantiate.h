#pragma once
// Deep copies of scene object trees: names, own active flags, local transforms and components
// (each copied through the component registry). References that point inside the copied trees
// are pointed at the copies; references to anything else are kept.

#include <span>
#include <vector>

#include "engine/fwd.h"

namespace Engine {

// The copies are built whole, with every field and reference set, under parent (null: top
// level) and with their roots switched off, so that no Awake runs before the caller switches
// them on. Every component class in the trees must be registered.
std::vector<GameObject*> CloneSwitchedOff(std::span<const GameObject* const> originals,
                                          GameObject* parent);
GameObject& CloneSwitchedOff(const GameObject& original, GameObject* parent);

// As game engines do: the copy's root then takes the original's own active flag, so its
// Awake/OnEnable run once the whole copy exists.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace Engine
