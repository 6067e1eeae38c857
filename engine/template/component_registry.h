#pragma once
// The one registry of component classes that templates can name: a factory, a copy and field
// binders for each. Each folder registers its classes in one function called at start-up
// (RegisterEngineComponents for the engine's):
//
//   registry.RegisterEnum<UnitTeam>({{"None", UnitTeam::None}, {"Ally", UnitTeam::Ally}});
//   registry.Register<Soldier>("Soldier")
//       .Field("team", &Soldier::team)                    // public member
//       .Field("body", &Soldier::body)                    // GameObject*: a path in the template
//       .Property("speed", &Soldier::SetSpeed, &Soldier::Speed);  // private state
//
// Behaviours get an "enabled" property of their own. Registering a class again under the same
// name starts its entry afresh, so start-up may run more than once (as tests do).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/check.h"
#include "engine/component.h"
#include "engine/template/bind_context.h"
#include "engine/template/field_codec.h"
#include "engine/template/reference_map.h"

namespace Engine {

struct FieldBinder {
    std::string name;
    std::function<FieldError(Component&, const nlohmann::json&, const BindContext&)> read;
    std::function<void(Component&, const ReferenceMap&)> remap;  // set only if it holds references
    // Set only on reference fields: how many of the component's references there name nothing.
    std::function<int(const Component&)> unset;
};

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    uint8_t FrameCalls() const { return frameCalls_; }
    std::unique_ptr<Component> Create() const { return create_(); }  // default values
    // A copy of every member (copy construction), before its references are remapped.
    std::unique_ptr<Component> Copy(const Component& original) const;
    void RemapReferences(Component& copy, const ReferenceMap& map) const;

    const FieldBinder* FindField(std::string_view name) const;  // null when unknown
    std::span<const FieldBinder> Fields() const { return fields_; }

private:
    friend class ComponentRegistry;
    template <class T>
    friend class ComponentBinder;
    void AddField(FieldBinder field);

    std::string name_;
    std::type_index type_;
    uint8_t frameCalls_ = 0;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<std::unique_ptr<Component>(const Component&)> copy_;
    std::function<void(Component&)> afterCopy_;
    std::vector<FieldBinder> fields_;
};

// Adds the fields of one registered class T.
template <class T>
class ComponentBinder {
public:
    explicit ComponentBinder(ComponentType& type) : type_(type) {}

    template <class V, class Base>
    ComponentBinder& Field(std::string name, V Base::*member) {
        static_assert(std::is_base_of_v<Base, T>, "the member belongs to another class");
        return Property(
            std::move(name), [member](T& owner, V value) { owner.*member = std::move(value); },
            [member](const T& owner) -> const V& { return owner.*member; });
    }
    // A member of a member struct, e.g. ("duration", &ParticleEffect::settings,
    // &Settings::duration).
    template <class S, class V, class Base>
    ComponentBinder& Field(std::string name, S Base::*outer, V S::*inner) {
        static_assert(std::is_base_of_v<Base, T>, "the member belongs to another class");
        return Property(
            std::move(name),
            [outer, inner](T& owner, V value) { (owner.*outer).*inner = std::move(value); },
            [outer, inner](const T& owner) -> const V& { return (owner.*outer).*inner; });
    }
    // Private state through a setter and a getter (member functions or callables).
    template <class Setter, class Getter>
    ComponentBinder& Property(std::string name, Setter setter, Getter getter);
    // Runs on every copy, e.g. to drop listeners that belong to the original.
    ComponentBinder& AfterCopy(std::function<void(T&)> fixup) {
        type_.afterCopy_ = [fixup = std::move(fixup)](Component& copy) {
            fixup(static_cast<T&>(copy));
        };
        return *this;
    }

private:
    ComponentType& type_;
};

struct EnumTable {
    std::vector<std::pair<std::string, int64_t>> entries;

    std::optional<int64_t> Parse(std::string_view name) const;  // exact names only
    std::string Names() const;                                  // "None, Ally, Enemy"
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();  // the one registry of the process

    template <class T>
    ComponentBinder<T> Register(std::string name);
    // Before any field of the enum is registered.
    template <class E>
    void RegisterEnum(std::span<const std::pair<std::string_view, E>> names);
    template <class E>
    void RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
        RegisterEnum<E>(std::span(names.begin(), names.size()));
    }

    const ComponentType* Find(std::string_view name) const;  // null when not registered
    const ComponentType* Find(std::type_index type) const;   // the exact class only
    const EnumTable* FindEnum(std::type_index type) const;

private:
    ComponentRegistry() = default;
    ComponentType& Entry(std::string name, std::type_index type);
    void SetEnum(std::type_index type, EnumTable table);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    std::unordered_map<std::type_index, EnumTable> enums_;
};

template <class T>
template <class Setter, class Getter>
ComponentBinder<T>& ComponentBinder<T>::Property(std::string name, Setter setter, Getter getter) {
    using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
    if constexpr (NeedsEnum<V>()) {
        ENGINE_CHECK(IsEnumRegistered(EnumTypeOf<V>()),
                     "RegisterEnum the field's enum before registering the field");
    }
    FieldBinder field;
    field.name = std::move(name);
    field.read = [setter](Component& component, const nlohmann::json& json,
                          const BindContext& context) -> FieldError {
        V value{};
        if (auto error = ReadValue(json, value, context)) return error;
        std::invoke(setter, static_cast<T&>(component), std::move(value));
        return {};
    };
    if constexpr (IsReferenceField<V>()) {
        field.unset = [getter](const Component& component) {
            return CountUnset(std::invoke(getter, static_cast<const T&>(component)));
        };
    }
    if constexpr (HoldsReferences<V>()) {
        field.remap = [setter, getter](Component& component, const ReferenceMap& map) {
            T& owner = static_cast<T&>(component);
            V value = std::invoke(getter, std::as_const(owner));
            RemapValue(value, map);
            std::invoke(setter, owner, std::move(value));
        };
    }
    type_.AddField(std::move(field));
    return *this;
}

template <class T>
ComponentBinder<T> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_default_constructible_v<T>, "a template builds components by default");
    static_assert(std::is_copy_constructible_v<T>, "a clone copy-constructs its components");
    ComponentType& type = Entry(std::move(name), typeid(T));
    type.frameCalls_ = FrameCallsOf<T>();
    type.create_ = [] { return std::make_unique<T>(); };
    type.copy_ = [](const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    };
    ComponentBinder<T> binder(type);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        binder.Property("enabled", &Behaviour::SetEnabled, &Behaviour::Enabled);
    }
    return binder;
}

template <class E>
void ComponentRegistry::RegisterEnum(std::span<const std::pair<std::string_view, E>> names) {
    static_assert(std::is_enum_v<E>);
    EnumTable table;
    for (const auto& [name, value] : names) {
        table.entries.emplace_back(std::string(name), static_cast<int64_t>(value));
    }
    SetEnum(typeid(E), std::move(table));
}

}  // namespace Engine
