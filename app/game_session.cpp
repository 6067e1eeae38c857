#include "app/game_session.h"

#include <exception>

#include <fmt/format.h>

#include "core/controllers.h"
#include "core/core_components.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "engine/random.h"
#include "engine/template/engine_components.h"

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
}

GameSession::GameSession(const Engine::Clock& clock, SessionDef def)
    : def_(std::move(def)), scene_(clock), loop_(scene_), library_(scene_) {}

GameSession::~GameSession() {
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
    Varnel::EventController::ResetStatics();
}

std::optional<std::string> GameSession::Load() {
    RegisterGameComponents();
    Engine::Random::Shared().InitState(def_.seed);

    const std::filesystem::path templates = def_.contentDir / "templates";
    if (!std::filesystem::is_directory(templates)) {
        return fmt::format("{}: no templates folder (is --content the game's content folder?)",
                           templates.string());
    }
    const Engine::LibraryLoadReport report = library_.LoadDirectory(templates);
    if (!report.errors.empty()) return fmt::format("{}", fmt::join(report.errors, "\n"));
    try {
        if (!library_.LoadScene(def_.sceneName)) {
            return fmt::format("{}: no scene template \"{}\"", templates.string(), def_.sceneName);
        }
    } catch (const std::exception& error) {
        return fmt::format("starting scene \"{}\": {}", def_.sceneName, error.what());
    }
    return std::nullopt;
}
