#pragma once

namespace Varnel {

// Makes the interface's behaviours nameable in templates.
void RegisterUiComponents();

}  // namespace Varnel
