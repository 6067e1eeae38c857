/*
 * Keeps one entry per class, pairing the controller pointer with its scene and object handle so
 * that Find can tell whether the object still exists.
 */
#include "core/controllers.h"

#include "engine/log.h"

namespace Varnel {

std::unordered_map<std::type_index, Controllers::Entry>& Controllers::m_Dict() {
    // Built at first use, so it is ready however early a caller registers.
    static std::unordered_map<std::type_index, Entry> dict;
    return dict;
}

void Controllers::Store(std::type_index type, Engine::Component* controller) {
    if (!controller) {
        Engine::Debug::LogError("add null controller");
        // Overwrites the earlier entry, so Find gives null rather than the previous controller.
        m_Dict()[type] = Entry{};
        return;
    }
    Engine::GameObject& object = controller->GetGameObject();
    m_Dict()[type] = Entry{controller, &object.GetScene(), object.Handle()};
}

Engine::Component* Controllers::Find(std::type_index type) {
    const auto it = m_Dict().find(type);
    if (it == m_Dict().end() || !it->second.controller) return nullptr;
    const Entry& entry = it->second;
    // The handle is resolved before the stored pointer is given out, as that pointer alone cannot
    // show that its object is gone.
    return entry.scene->Resolve(entry.object) ? entry.controller : nullptr;
}

void Controllers::Clear() {
    m_Dict().clear();
}

}  // namespace Varnel
