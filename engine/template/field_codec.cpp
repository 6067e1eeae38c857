/*
 * Turns one JSON value into one C++ value, checking its kind first and reporting a mismatch as
 * text in the returned FieldError. ReadValue picks the function by the field's type. Enum names
 * are looked up in ComponentRegistry, while object and asset references go to the Resolve
 * functions with the caller's BindContext and come back as pointers, JSON null giving a null
 * pointer.
 */
#include "engine/template/field_codec.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/json_read.h"
#include "engine/template/component_registry.h"
#include "engine/transform.h"

namespace Engine {

FieldError ReadBool(const nlohmann::json& json, bool& out) {
    if (!json.is_boolean()) return "expected true or false";
    out = json.get<bool>();
    return {};
}

// A number written as 3.0 is stored as a float and refused. Unsigned values are tested as uint64_t
// first: 18446744073709551615 read as int64_t would become -1 and pass the range check below.
FieldError ReadInt(const nlohmann::json& json, int& out) {
    if (!json.is_number_integer()) return "expected a whole number";
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return "out of range";
        out = static_cast<int>(value);
        return {};
    }
    const auto value = json.get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return "out of range";
    }
    out = static_cast<int>(value);
    return {};
}

FieldError ReadFloat(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return "expected a number";
    const std::optional<float> value = JsonFloat(json);
    if (!value) return "out of range";
    out = *value;
    return {};
}

FieldError ReadDouble(const nlohmann::json& json, double& out) {
    if (!json.is_number()) return "expected a number";
    out = json.get<double>();
    return {};
}

FieldError ReadString(const nlohmann::json& json, std::string& out) {
    if (!json.is_string()) return "expected a string";
    out = json.get<std::string>();
    return {};
}

// out must have room for count floats. Elements are stored as they are read, so an error at index
// 2 leaves the first two already written.
FieldError ReadFloats(const nlohmann::json& json, float* out, int count) {
    // fmt: GCC 12 at -O3 sees a false -Wrestrict in operator+ here.
    const std::string expected = fmt::format("expected a list of {} numbers", count);
    if (!json.is_array() || json.size() != static_cast<size_t>(count)) return expected;
    for (int i = 0; i < count; ++i) {
        const auto& element = json[static_cast<size_t>(i)];
        if (!element.is_number()) return expected;
        const std::optional<float> value = JsonFloat(element);
        if (!value) return fmt::format("[{}]: out of range", i);
        out[i] = *value;
    }
    return {};
}

FieldError ReadRotation(const nlohmann::json& json, glm::quat& out) {
    const std::string expected = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) return expected;
    float values[4] = {};
    if (ReadFloats(json, values, static_cast<int>(json.size()))) return expected;
    if (json.size() == 3) {
        out = QuaternionFromEuler({values[0], values[1], values[2]});
        return {};
    }
    // JSON puts w last but the glm constructor takes it first, hence values[3] in front. The
    // result is normalised: [0, 0, 0, 2] has length 2 and becomes w = 1, the identity.
    const glm::quat rotation(values[3], values[0], values[1], values[2]);
    const float length = glm::length(rotation);
    // Written as a negated greater-than so that NaN fails too. Large inputs also stop here: 1e30
    // squared exceeds a float's range, which makes the length infinite and the division below
    // useless.
    if (!(length > 1e-6f) || !std::isfinite(length)) return "a quaternion of length zero";
    out = rotation / length;
    return {};
}

bool IsEnumRegistered(std::type_index type) {
    return ComponentRegistry::Instance().FindEnum(type) != nullptr;
}

// The value travels as int64_t so that this one function serves every enum type; ReadValue casts
// it back.
FieldError ReadEnum(const nlohmann::json& json, std::type_index type, int64_t& out) {
    const EnumTable* table = ComponentRegistry::Instance().FindEnum(type);
    if (!table) return "the field's enum is not registered";
    if (!json.is_string()) return "expected one of " + table->Names();
    const auto value = table->Parse(json.get_ref<const std::string&>());
    if (!value) {
        // fmt: GCC 12 at -O3 sees a false -Wrestrict in operator+ here.
        return fmt::format("'{}' is not one of {}", json.get_ref<const std::string&>(),
                           table->Names());
    }
    out = *value;
    return {};
}

namespace {

// {"<key>": "<name>"} and nothing else; null when the value has another shape.
const std::string* NamedReference(const nlohmann::json& json, std::string_view key) {
    if (!json.is_object() || json.size() != 1) return nullptr;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return nullptr;
    // Points into json, so it is good only while that value lives unchanged.
    return &it->get_ref<const std::string&>();
}

}  // namespace

FieldError ReadObjectReference(const nlohmann::json& json, const BindContext& context,
                               GameObject*& out) {
    std::string error;
    if (json.is_null()) {
        out = nullptr;
        return {};
    }
    if (json.is_string()) {
        out = ResolvePath(context, json.get_ref<const std::string&>(), error);
    } else if (const std::string* name = NamedReference(json, "template")) {
        out = ResolveTemplate(context, *name, error);
    } else {
        return "expected a path, {\"template\": name} or null";
    }
    // A null here means the lookup failed, with the reason in error; an intended null has already
    // returned above.
    if (!out) return error;
    return {};
}

FieldError ReadAssetReference(const nlohmann::json& json, const BindContext& context,
                              std::type_index type, void*& out) {
    if (json.is_null()) {
        out = nullptr;
        return {};
    }
    const std::string* name = NamedReference(json, "asset");
    if (!name) return "expected {\"asset\": name} or null";
    std::string error;
    // type tells ResolveAsset which class the field expects. ReadValue casts the void* straight
    // back to that class, so it must point to exactly that type.
    out = ResolveAsset(context, *name, type, error);
    if (!out) return error;
    return {};
}

}  // namespace Engine
