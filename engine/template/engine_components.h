#pragma once

namespace Engine {

// Registers the engine's components and their enums with ComponentRegistry; call once at
// start-up, before any template is read.
void RegisterEngineComponents();

}  // namespace Engine
