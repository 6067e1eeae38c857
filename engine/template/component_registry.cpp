/*
 * Stores the registered component classes and enums and answers lookups by name or by type.
 * Registration goes through Entry(), which creates a class's entry or empties it for another run,
 * and fields are then added to it. Cloning uses an entry in two steps: Copy() duplicates a
 * component, then RemapReferences() rewrites the references the copy still shares with its
 * original.
 */
#include "engine/template/component_registry.h"

#include <algorithm>

namespace Engine {

std::unique_ptr<Component> ComponentType::Copy(const Component& original) const {
    // copy_ casts to the registered class without checking, and a derived object would be sliced,
    // so the type must match exactly.
    ENGINE_CHECK(std::type_index(typeid(original)) == type_,
                 "ComponentType::Copy of a component of another class");
    auto copy = copy_(original);
    if (afterCopy_) afterCopy_(*copy);
    return copy;
}

void ComponentType::RemapReferences(Component& copy, const ReferenceMap& map) const {
    for (const FieldBinder& field : fields_) {
        // remap is empty for fields without references, and calling an empty std::function throws.
        if (field.remap) field.remap(copy, map);
    }
}

const FieldBinder* ComponentType::FindField(std::string_view name) const {
    const auto it = std::ranges::find(fields_, name, &FieldBinder::name);
    return it == fields_.end() ? nullptr : &*it;
}

void ComponentType::AddField(FieldBinder field) {
    ENGINE_CHECK(!FindField(field.name), "a field name is registered twice for one component");
    fields_.push_back(std::move(field));
}

std::optional<int64_t> EnumTable::Parse(std::string_view name) const {
    for (const auto& [entryName, value] : entries) {
        if (entryName == name) return value;
    }
    return std::nullopt;
}

std::string EnumTable::Names() const {
    std::string names;
    for (const auto& entry : entries) {
        if (!names.empty()) names += ", ";
        names += entry.first;
    }
    return names;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Entry(std::string name, std::type_index type) {
    const auto byName = byName_.find(name);
    const auto byType = byType_.find(type);
    if (byName != byName_.end() || byType != byType_.end()) {
        // Both lookups must lead to the same entry; a known name with a new class, or the reverse,
        // is refused.
        ENGINE_CHECK(
            byName != byName_.end() && byType != byType_.end() && byName->second == byType->second,
            "a component name or class is registered twice under different names");
        ComponentType& again = *byName->second;
        // Without this, AddField() would reject every field of the second run as a duplicate. The
        // entry keeps its address.
        again.fields_.clear();
        again.afterCopy_ = nullptr;
        return again;
    }
    // The maps hold raw pointers, which stay valid when types_ grows because each entry is
    // allocated separately.
    auto& added = types_.emplace_back(std::make_unique<ComponentType>(name, type));
    byName_.emplace(std::move(name), added.get());
    byType_.emplace(type, added.get());
    return *added;
}

void ComponentRegistry::SetEnum(std::type_index type, EnumTable table) {
    enums_.insert_or_assign(type, std::move(table));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
    const auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

}  // namespace Engine
