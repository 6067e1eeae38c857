#pragma once
// One running game: the scene, its frame loop and its templates, loaded from the content
// folder. The window and the headless runner drive the very same session.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/template/template_library.h"

struct SessionDef {
    std::filesystem::path contentDir;
    std::string sceneName = "scenes/game";  // a template below contentDir/templates
    uint32_t seed = 1;                      // of the shared random generator
    std::filesystem::path dataDir;          // the player's saves; empty: kept in memory only
};

class GameSession {
public:
    GameSession(const Engine::Clock& clock, SessionDef def);
    ~GameSession();  // forgets the game's registries, which point into this scene
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the templates and starts the scene; the error names the file and what is wrong.
    std::optional<std::string> Load();

    void RunFrame() { loop_.RunFrame(); }
    void SetPaused(bool paused) { loop_.SetPaused(paused); }
    void Quit() { loop_.Quit(); }

    Engine::Scene& GetScene() { return scene_; }
    Engine::FrameLoop& GetLoop() { return loop_; }
    Engine::TemplateLibrary& GetTemplates() { return library_; }

private:
    void OpenStore();  // the player's stored settings, in the application's data folder

    SessionDef def_;
    std::unique_ptr<Engine::StoredSettings> store_;  // outlives the scene that uses it
    Engine::Scene scene_;
    Engine::FrameLoop loop_;
    Engine::TemplateLibrary library_;
};

// Every folder's components, once per process start (again is harmless).
void RegisterGameComponents();
