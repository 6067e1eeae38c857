#pragma once

namespace Varnel {

// Makes the battle's behaviours nameable in templates, with their editor-set fields.
void RegisterBattleComponents();

}  // namespace Varnel
