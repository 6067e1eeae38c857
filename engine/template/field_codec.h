#pragma once
// Reading one field value from template JSON, and pointing its references at the copies when a
// tree is cloned. Supported values: bool, int, float, double, std::string, registered enums (by
// name), glm vec2/vec3/vec4/quat, std::vector of any of these, GameObject* and pointers to
// components (a path inside the template, or {"template": name}), and pointers to any other
// class (a named asset, {"asset": name}).

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/template/bind_context.h"
#include "engine/template/reference_map.h"

namespace Engine {

using FieldError = std::optional<std::string>;  // empty: the value was read

FieldError ReadBool(const nlohmann::json& json, bool& out);
FieldError ReadInt(const nlohmann::json& json, int& out);
FieldError ReadFloat(const nlohmann::json& json, float& out);  // within a float's range
FieldError ReadDouble(const nlohmann::json& json, double& out);
FieldError ReadString(const nlohmann::json& json, std::string& out);
FieldError ReadFloats(const nlohmann::json& json, float* out, int count);  // [x, y, ...]
// [x, y, z] Euler degrees, or [x, y, z, w] a quaternion.
FieldError ReadRotation(const nlohmann::json& json, glm::quat& out);
FieldError ReadEnum(const nlohmann::json& json, std::type_index type, int64_t& out);
// A path string, {"template": name}, or null for none.
FieldError ReadObjectReference(const nlohmann::json& json, const BindContext& context,
                               GameObject*& out);
FieldError ReadAssetReference(const nlohmann::json& json, const BindContext& context,
                              std::type_index type, void*& out);
bool IsEnumRegistered(std::type_index type);

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {
    using Element = V;
};

template <class V>
inline constexpr bool kIsComponentPointer =
    std::is_pointer_v<V>&& std::is_base_of_v<Component, std::remove_pointer_t<V>>;

template <class V>
inline constexpr bool kIsAssetPointer =
    std::is_pointer_v<V>&& std::is_class_v<std::remove_pointer_t<V>> && !kIsComponentPointer<V> &&
    !std::is_same_v<V, GameObject*>;

// Fields whose values point into a template and must follow a clone.
template <class V>
constexpr bool HoldsReferences() {
    if constexpr (IsVector<V>::value) {
        return HoldsReferences<typename IsVector<V>::Element>();
    } else {
        return std::is_same_v<V, GameObject*> || kIsComponentPointer<V>;
    }
}

// Fields that name an object, a component or an asset.
template <class V>
constexpr bool IsReferenceField() {
    if constexpr (IsVector<V>::value) {
        return IsReferenceField<typename IsVector<V>::Element>();
    } else {
        return std::is_same_v<V, GameObject*> || kIsComponentPointer<V> || kIsAssetPointer<V>;
    }
}

// How many of the field's references name nothing.
template <class V>
int CountUnset(const V& value) {
    if constexpr (IsVector<V>::value) {
        int unset = 0;
        for (const auto& element : value) unset += CountUnset(element);
        return unset;
    } else {
        return value == nullptr ? 1 : 0;
    }
}

template <class V>
constexpr bool NeedsEnum() {
    if constexpr (IsVector<V>::value) {
        return NeedsEnum<typename IsVector<V>::Element>();
    } else {
        return std::is_enum_v<V>;
    }
}

template <class V>
std::type_index EnumTypeOf() {
    if constexpr (IsVector<V>::value) {
        return EnumTypeOf<typename IsVector<V>::Element>();
    } else {
        return typeid(V);
    }
}

template <class>
inline constexpr bool kUnsupportedField = false;

template <class V>
FieldError ReadValue(const nlohmann::json& json, V& out, const BindContext& context) {
    if constexpr (std::is_same_v<V, bool>) {
        return ReadBool(json, out);
    } else if constexpr (std::is_same_v<V, int>) {
        return ReadInt(json, out);
    } else if constexpr (std::is_same_v<V, float>) {
        return ReadFloat(json, out);
    } else if constexpr (std::is_same_v<V, double>) {
        return ReadDouble(json, out);
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ReadString(json, out);
    } else if constexpr (std::is_enum_v<V>) {
        int64_t value = 0;
        if (auto error = ReadEnum(json, typeid(V), value)) return error;
        out = static_cast<V>(value);
        return {};
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                         std::is_same_v<V, glm::vec4>) {
        return ReadFloats(json, &out[0], V::length());
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        return ReadRotation(json, out);
    } else if constexpr (IsVector<V>::value) {
        if (!json.is_array()) return "expected a list";
        V list;
        list.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename IsVector<V>::Element element{};
            if (auto error = ReadValue(json[i], element, context)) {
                // fmt: GCC 12 at -O3 sees a false -Wrestrict in operator+ here.
                return fmt::format("[{}]: {}", i, *error);
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return {};
    } else if constexpr (std::is_same_v<V, GameObject*>) {
        return ReadObjectReference(json, context, out);
    } else if constexpr (kIsComponentPointer<V>) {
        GameObject* object = nullptr;
        if (auto error = ReadObjectReference(json, context, object)) return error;
        out = object ? object->GetComponent<std::remove_pointer_t<V>>() : nullptr;
        if (object && !out) return "'" + object->Name() + "' has no component of the field's type";
        return {};
    } else if constexpr (kIsAssetPointer<V>) {
        void* asset = nullptr;
        if (auto error =
                ReadAssetReference(json, context, typeid(std::remove_pointer_t<V>), asset)) {
            return error;
        }
        out = static_cast<V>(asset);
        return {};
    } else {
        static_assert(kUnsupportedField<V>, "a template field of this C++ type cannot be read");
        return {};
    }
}

template <class V>
void RemapValue(V& value, const ReferenceMap& map) {
    if constexpr (IsVector<V>::value) {
        for (auto& element : value) RemapValue(element, map);
    } else if constexpr (std::is_same_v<V, GameObject*>) {
        value = map.Map(value);
    } else if constexpr (kIsComponentPointer<V>) {
        // the copy has the original's class, so the downcast is exact
        if (value) value = static_cast<V>(map.Map(static_cast<Component*>(value)));
    }
}

}  // namespace Engine
