#pragma once
// Reading content JSON without a throw escaping and without deep recursion: a syntax error, a
// number the library refuses (1e400) and nesting deeper than a limit are each one error naming
// where in the document it stands.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Objects and arrays inside each other; the readers of a document walk it recursively.
inline constexpr int kJsonDepthLimit = 256;

struct JsonReadResult {
    nlohmann::json document;  // null on failure
    std::string path;         // where the error stands, "transform.position[0]"; empty: the root
    std::string error;        // empty on success
    bool Ok() const { return error.empty(); }
};

// The whole of `text` as one JSON value.
JsonReadResult ParseJson(std::string_view text, int depthLimit = kJsonDepthLimit);

// A number that a float holds (finite, within its range); nullopt for anything else.
std::optional<float> JsonFloat(const nlohmann::json& value);

// What an exception of the JSON library says, without its "[json.exception...] " tag.
std::string JsonErrorText(const nlohmann::json::exception& error);

}  // namespace Engine
