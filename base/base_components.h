#pragma once

namespace Varnel {

// Makes the base's behaviours nameable in templates.
void RegisterBaseComponents();

}  // namespace Varnel
