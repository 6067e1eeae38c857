#pragma once

namespace Varnel {

// Makes the data folder's behaviours nameable in templates.
void RegisterDataComponents();

}  // namespace Varnel
