#pragma once
// The game record's switches and versions by name, for `game NAME=V` in headless scripts: the
// A/B tests' settings a QA run wants to pin.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Varnel {
class Game;
}

bool IsGameField(std::string_view name);
// The error when the name is unknown or the value is not of the field's kind (true/false for a
// switch, a whole number for a version, a number for a duration); none once it is set.
std::optional<std::string> SetGameField(Varnel::Game& game, std::string_view name,
                                        std::string_view value);
// Every switch and version of the record by name, in one fixed order.
nlohmann::ordered_json GameFieldsJson(const Varnel::Game& game);
