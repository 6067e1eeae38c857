#pragma once

namespace Varnel {

// Makes the core's behaviours nameable in templates, with their editor-set fields.
void RegisterCoreComponents();

}  // namespace Varnel
