#pragma once
// The animator controller of the benchmarks' soldiers: idle and move loop, an attack clip that
// hits at 0.36 s, a dead state, and the parameters the soldiers set.

namespace Bench {

inline constexpr const char* kSoldierBody = R"({
  "parameters": [
    { "name": "Moving", "type": "bool" }, { "name": "Attack", "type": "trigger" },
    { "name": "Dead", "type": "trigger" }, { "name": "Random", "type": "int" },
    { "name": "IdleType", "type": "float" }, { "name": "AttackSpeed", "type": "float", "default": 1 }
  ],
  "clips": [
    { "name": "idle", "length": 1.5, "loop": true }, { "name": "move", "length": 0.8, "loop": true },
    { "name": "attack", "length": 0.9, "events": [ { "time": 0.36, "value": 1 } ] },
    { "name": "dead", "length": 1.2 }
  ],
  "states": [
    { "name": "Idle", "clip": "idle",
      "transitions": [ { "to": "Move", "conditions": [ { "parameter": "Moving", "mode": "If" } ] } ] },
    { "name": "Move", "clip": "move",
      "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Moving", "mode": "IfNot" } ] } ] },
    { "name": "Attack", "clip": "attack", "speedParameter": "AttackSpeed",
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Dead", "clip": "dead" }
  ],
  "anyStateTransitions": [
    { "to": "Dead", "conditions": [ { "parameter": "Dead", "mode": "If" } ], "canTransitionToSelf": false },
    { "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ] }
  ]
})";

}  // namespace Bench
