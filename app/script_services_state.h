#pragma once
// The services' part of the `state` line: the A/B groups and switches, the consent step, the
// reminders and the support operations, as a desktop run records them.

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

nlohmann::ordered_json AbState();
nlohmann::ordered_json ConsentState(const Engine::Scene& scene);
nlohmann::ordered_json NotificationsState();
nlohmann::ordered_json SupportState();
