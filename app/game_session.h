#pragma once
// One running game: the scene, its frame loop and its templates, loaded from the content
// folder. The window and the headless runner drive the very same session.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include "engine/clock.h"

#include "engine/animation/animator_controller_library.h"
#include "engine/frame_loop.h"
#include "engine/picking.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/template/template_library.h"

// An A/B group the player is in before the first start: its test's key and the group number.
struct StoredAbGroup {
    std::string key;
    int group = 0;
};

struct SessionDef {
    std::filesystem::path contentDir;
    std::string sceneName = "scenes/game";  // a template below contentDir/templates
    uint32_t seed = 1;                      // of the shared random generator
    std::filesystem::path dataDir;          // the player's saves; empty: kept in memory only
    bool mobile = false;                    // input takes the phone's branches (touches, pinch)
    // Nothing draws the frames and no pointer hovers: the interface is laid out only for the
    // pointer, and a frame without a touch routes none.
    bool undrawn = false;
    std::vector<StoredAbGroup> abGroups;  // stored at every start, so no draw replaces them
};

class GameSession {
public:
    GameSession(const Engine::Clock& clock, SessionDef def);
    ~GameSession();  // forgets the game's registries, which point into this scene
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the animator controllers (contentDir/animators, if there), the templates and, for a
    // scene that saves, the configuration, then starts the scene; the error names the file and
    // what is wrong.
    std::optional<std::string> Load();

    // The screen the cameras and the interface fit, in pixels; 1080 x 1920 until set.
    void SetScreenSize(glm::ivec2 pixels) { screen_ = pixels; }
    glm::ivec2 ScreenSize() const { return screen_; }
    // Sets the screen the cameras draw to, fits the interface to it, routes the frame's pointer
    // (interface first, then colliders), runs the frame and lays the interface out again for
    // drawing.
    void RunFrame();
    void SetPaused(bool paused) { loop_.SetPaused(paused); }
    bool IsPaused() const { return loop_.IsPaused(); }
    void Quit() { loop_.Quit(); }
    // After Quit: one line when saves of this run left progress unwritten, for a headless run to
    // fail with.
    std::optional<std::string> UnsavedProgress() const;
    // What the player is to be told about the saves; empty while they work.
    std::string_view StoreNotice() const { return store_ ? store_->Notice() : std::string_view(); }

    Engine::Scene& GetScene() { return scene_; }
    Engine::FrameLoop& GetLoop() { return loop_; }
    Engine::TemplateLibrary& GetTemplates() { return library_; }
    const Engine::Picking& GetPicking() const { return picking_; }

private:
    // The player's stored settings, in the application's data folder; an error when the folder's
    // file cannot even be looked at.
    std::optional<std::string> OpenStore();
    // The scene's save controller gets the content's configuration before the scene starts, so
    // that settings it cannot play with stop the load instead of the first level.
    std::optional<std::string> LoadConfiguration();

    SessionDef def_;
    std::unique_ptr<Engine::StoredSettings> store_;  // outlives the scene that uses it
    Engine::AnimatorControllerLibrary animators_;    // so do the animators' controllers
    Engine::Scene scene_;
    Engine::FrameLoop loop_;
    Engine::TemplateLibrary library_;
    Engine::Picking picking_;
    glm::ivec2 screen_{1080, 1920};
};

// Every folder's components, once per process start (again is harmless).
void RegisterGameComponents();

// The exit status of a run that quit on a signal, as shells report a process the signal ended.
constexpr int ExitStatusOfSignal(int signal) {
    return 128 + signal;
}
