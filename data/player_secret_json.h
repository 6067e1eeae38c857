#pragma once
// The stored form of the save record, one JSON object: a member per field in declared order,
// enumerations inside entries as numbers, maps keyed by unit kind as objects named by the kind
// ("Infantry"), then the derived values IsFirstTime, numberDeadAllies, IsNewStage,
// GetNumbBarrackSpawning and GetBarrackHighestLevel.
//
// Reading starts from the defaults and takes each field whose member is present, by name;
// members the record lacks are ignored. A member of the wrong kind, or a bad entry of a list or
// map, logs one line and keeps the default (the entry is dropped). A document that is not an
// object does not read as a record.

#include "data/json_service.h"
#include "data/player_secret.h"

namespace Varnel {

void to_json(JsonDocument& json, const UnitData& unit);
void to_json(JsonDocument& json, const AllyBuildingData& slot);
void to_json(JsonDocument& json, const EnemyBuildingData& building);
void to_json(JsonDocument& json, const PlayerSecret& record);

// Throws nlohmann's type_error when `json` is not an object; IJsonService::FromJson turns that
// into "no record".
void from_json(const JsonDocument& json, PlayerSecret& record);

}  // namespace Varnel
