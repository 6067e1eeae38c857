#include "app/frontend/run_play.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include "app/frontend/depth_draw_list.h"
#include "app/frontend/frame_pacer.h"
#include "app/frontend/input_mapper.h"
#include "app/frontend/interface_renderer.h"
#include "app/frontend/log_file.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/sprite_art.h"
#include "app/frontend/window.h"
#include "app/frontend/world_renderer.h"
#include "app/game_session.h"
#include "app/script_runner.h"
#include "app/sim_script.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"

namespace Frontend {
namespace {

constexpr double kPausedPollSeconds = 0.05;

// A camera for a scene that has none, so the world still shows.
class FallbackView {
public:
    explicit FallbackView(const Engine::Clock& clock) : scene_(clock) {
        auto& object = scene_.CreateObject("Fallback Camera");
        object.GetTransform().SetPosition({0.0f, 14.0f, -14.0f});
        object.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera_ = &object.AddComponent<Engine::Camera>();
        camera_->orthographicSize = 8.0f;
    }
    Engine::Camera& Get() { return *camera_; }

private:
    Engine::Scene scene_;
    Engine::Camera* camera_ = nullptr;
};

void ReportToTerminal(std::string_view message) {
    std::fflush(stdout);
    fmt::print(stderr, "siegeworks play: {}\n", message);
}

class PlaySession {
public:
    PlaySession(const PlayOptions& options, Window& window, const Engine::Clock& clock,
                GameSession& game, const Engine::QuitSignals& signals)
        : options_(options),
          signals_(signals),
          window_(window),
          game_(game),
          mapper_(game.GetScene().GetInput()),
          art_(window.GetFonts()),
          interface_(window.GetFonts(), art_),
          fallback_(clock),
          pacer_(clock) {}

    // The script's commands, each frame drawn; an error names the line.
    std::optional<std::string> RunScript(const std::vector<ScriptCommand>& commands) {
        ScriptRunner runner(
            game_, [this] { ScriptFrame(); }, options_.script.string());
        return runner.Run(commands, signals_);
    }

    int Run() {
        int frame = 0;
        while (!Engine::Application::QuitRequested() && !signals_.Received()) {
            AppRequests requests;
            PollEvents(requests);
            if (requests.quit) break;
            if (requests.toggleFullscreen) window_.ToggleFullscreen();
            game_.SetPaused(mapper_.Paused());
            if (mapper_.Paused()) {
                std::this_thread::sleep_for(std::chrono::duration<double>(kPausedPollSeconds));
                continue;
            }
            Step();
            ++frame;
            if (!options_.screenshot.empty() && frame >= options_.frames) {
                const glm::ivec2 size = window_.DrawableSize();
                const bool written = WriteScreenshot(options_.screenshot, size.x, size.y);
                if (written)
                    fmt::print("siegeworks play: wrote {} after {} frames\n",
                               options_.screenshot.string(), frame);
                return written ? 0 : 1;
            }
            window_.Swap();
            Pace();
        }
        return 0;
    }

private:
    void ScriptFrame() {
        AppRequests requests;
        PollEvents(requests);
        if (requests.quit) Engine::Application::Quit();
        Step();
        window_.Swap();
        Pace();
    }

    void PollEvents(AppRequests& requests) {
        mapper_.SetViewport(window_.Size(), window_.DrawableSize());
        const bool captured = ImGui::GetIO().WantCaptureMouse;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            mapper_.Apply(event, captured, requests);
        }
    }

    // Vsync alone paces a game that wants the display's rate or more; the pacer does the rest.
    void Pace() {
        const int target = game_.GetScene().GetTime().TargetFrameRate();
        const int refresh = window_.RefreshRate();
        const bool vsyncEnough =
            window_.HasVsync() && refresh > 0 && (target <= 0 || target >= refresh - 1);
        if (!vsyncEnough) pacer_.Wait(target);
    }

    Engine::Camera& ViewCamera() {
        Engine::Camera* camera = Engine::FindMainCamera(game_.GetScene());
        return camera ? *camera : fallback_.Get();
    }

    void Step() {
        Engine::Scene& scene = game_.GetScene();
        const glm::ivec2 drawable = window_.DrawableSize();
        const glm::vec2 screen{static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
        fallback_.Get().SetPixelSize(drawable.x, drawable.y);
        game_.SetScreenSize(drawable);
        game_.RunFrame();

        window_.BeginGui();
        const Engine::Camera& camera = ViewCamera();
        const ImVec2 display{screen.x, screen.y};
        world_.RecordTrails(scene);
        world_.Draw(scene, camera, drawable.x, drawable.y);
        if (!worldLayer_) worldLayer_ = std::make_unique<DepthDrawList>();
        worldLayer_->Begin(display, ImGui::GetIO().Fonts->TexID);
        interface_.DrawWorld(*worldLayer_, scene, camera, display);
        worldLayer_->Render(display);
        interface_.DrawOverlay(*ImGui::GetBackgroundDrawList(), scene, game_.GetPicking(), display);
        window_.EndGui();
    }

    const PlayOptions& options_;
    const Engine::QuitSignals& signals_;
    Window& window_;
    GameSession& game_;
    InputMapper mapper_;
    SpriteArt art_;
    InterfaceRenderer interface_;
    WorldRenderer world_;
    std::unique_ptr<DepthDrawList> worldLayer_;  // made inside the first ImGui frame
    FallbackView fallback_;
    FramePacer pacer_;
};

}  // namespace

int RunPlay(const PlayOptions& options) {
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        ParsedScript script = ReadScript(options.script.string());
        if (!script.error.empty()) {
            ReportToTerminal(script.error);
            return 1;
        }
        commands = std::move(script.commands);
    }
    const Engine::ContentLookup content = Engine::FindContentDir(options.contentDir);
    if (content.dir.empty()) {
        ReportToTerminal(content.error);
        return 1;
    }
    // Ours, not SDL's: SIGHUP too, and a second signal ends the game at once.
    const Engine::QuitSignals signals;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Engine::SystemClock clock;
    Engine::ApplicationInfo info;
    info.version = options.version;
    info.dataPath = options.dataDir.empty() ? Engine::DefaultDataDir() : options.dataDir;
    const Engine::DataFolderLock lock(info.dataPath);
    if (lock.State() == Engine::FolderLockState::InUse) {
        ReportToTerminal(DataFolderInUse(info.dataPath));
        return 1;
    }
    Engine::Application::SetInfo(info);
    const LogFile logFile(info.dataPath / "log.txt");
    const Engine::Subscription terminal =
        Engine::Logger::Instance().Subscribe([](const Engine::LogEntry& entry) {
            if (entry.type != Engine::LogType::Log) {
                fmt::print(stderr, "[{}] {}\n", Engine::LogTypeName(entry.type), entry.text);
            }
        });

    Window window;
    WindowDef def;
    def.width = options.width;
    def.height = options.height;
    def.fullscreen = options.fullscreen;
    if (const auto error = window.Open(def)) {
        ReportToTerminal(*error +
                         ". The window needs a display (X11 or Wayland); to run the game "
                         "headless, use `siegeworks sim`.");
        return 1;
    }

    SessionDef sessionDef;
    sessionDef.contentDir = content.dir;
    sessionDef.sceneName = options.scene;
    sessionDef.dataDir = info.dataPath;
    GameSession game(clock, sessionDef);
    if (const auto error = game.Load()) {
        ReportToTerminal(*error);
        return 1;
    }
    game.GetScene().GetInput().SetMouseAsTouch(true);
    PlaySession session(options, window, clock, game, signals);
    int status = 0;
    if (const auto error = session.RunScript(commands)) {
        ReportToTerminal(*error);
        status = 1;
    } else {
        status = session.Run();
    }
    const int signal = signals.Received();
    if (signal) {
        Engine::Debug::Log(
            fmt::format("siegeworks play: {}; quitting", Engine::QuitSignals::Name(signal)));
    }
    game.Quit();
    return signal ? ExitStatusOfSignal(signal) : status;
}

}  // namespace Frontend
