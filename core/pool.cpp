/*
 * Stores one entry per class in a map that the Get template reads through a per-class cache. Store
 * gives the entry a new version and Clear starts a new generation; either change sends the next
 * Get back to Find.
 */
#include "core/pool.h"

#include "engine/log.h"

namespace Varnel {

std::unordered_map<std::type_index, Pool::Entry>& Pool::m_Dict() {
    static std::unordered_map<std::type_index, Entry> dict;
    return dict;
}

std::vector<std::shared_ptr<void>>& Pool::Retired() {
    static std::vector<std::shared_ptr<void>> retired;
    return retired;
}

void Pool::Store(const std::type_info* type, void* object, std::shared_ptr<void> owned,
                 Engine::Component* component) {
    if (!type || !object) {
        Engine::Debug::LogError("Cannot set null object to Pool");
        return;
    }
    Entry entry{object, std::move(owned), component, nullptr, {}, ++s_Versions};
    if (component && component->IsAttached()) {
        // An entry without a scene counts as alive in IsAlive, so only attached components are
        // checked by handle.
        entry.scene = &component->GetGameObject().GetScene();
        entry.handle = component->GetGameObject().Handle();
    }
    auto& slot = m_Dict()[std::type_index(*type)];
    if (slot.owned) Retired().push_back(std::move(slot.owned));
    slot = std::move(entry);
}

Pool::Entry* Pool::Find(std::type_index type) {
    const auto it = m_Dict().find(type);
    return it == m_Dict().end() ? nullptr : &it->second;
}

bool Pool::IsAlive(const Entry& entry) {
    return !entry.scene || entry.scene->Resolve(entry.handle) != nullptr;
}

void Pool::Clear() {
    // Clearing the map leaves cached Entry pointers dangling; Get compares the generation before
    // it follows them.
    ++s_Generation;
    m_Dict().clear();
    Retired().clear();
}

}  // namespace Varnel
