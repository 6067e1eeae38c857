#include "app/frontend/run_play.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include "app/command_options.h"
#include "app/frontend/ad_overlay.h"
#include "app/frontend/confetti_drawer.h"
#include "app/frontend/depth_draw_list.h"
#include "app/frontend/desktop_notifications.h"
#include "app/frontend/dev_panel_drawer.h"
#include "app/frontend/frame_pacer.h"
#include "app/frontend/icon_atlas.h"
#include "app/frontend/input_mapper.h"
#include "app/frontend/interface_renderer.h"
#include "app/frontend/pause_overlay.h"
#include "app/frontend/save_notice.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/soldier_figures.h"
#include "app/frontend/sound_choice.h"
#include "app/frontend/sprite_art.h"
#include "app/frontend/window.h"
#include "app/frontend/window_sound.h"
#include "app/frontend/world_renderer.h"
#include "app/game_session.h"
#include "app/log_file.h"
#include "app/scratch_data_dir.h"
#include "app/script_runner.h"
#include "app/sim_script.h"
#include "devtools/cheat_code.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/quit_signals.h"
#include "services/notifications/notification_behaviour.h"
#include "services/support/module_controller.h"

namespace Frontend {
namespace {

// Sleep between polls while paused: about 20 wake-ups a second, so a resume or quit is noticed
// within roughly 50 ms without keeping a core busy.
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
    // Owns the camera that camera_ points into. It is separate from the game's scene, so the
    // fallback does not appear among the game's objects.
    Engine::Scene scene_;
    Engine::Camera* camera_ = nullptr;
};

// Flushes stdout first, so that earlier buffered output comes before the error when both streams
// share a terminal.
void ReportToTerminal(std::string_view message) {
    std::fflush(stdout);
    fmt::print(stderr, "siegeworks play: {}\n", message);
}

// Draws a session's frame into the window: the world, world canvases, then the overlay.
class SceneDrawer {
public:
    SceneDrawer(Window& window, const Engine::Clock& clock, const std::filesystem::path& contentDir)
        : window_(window),
          icons_(IconAtlas::Load(contentDir)),
          art_(window.GetFonts()),
          interface_(window.GetFonts(), art_),
          devPanel_(&window.GetFonts()),
          ads_(window.GetFonts()),
          saveNotice_(window.GetFonts()),
          pause_(window.GetFonts()),
          fallback_(clock) {
        art_.UseIcons(&icons_.Icons());
    }
    // the pictures keep a pointer into icons_
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // The screen the next frame is laid out for: the window's drawable area.
    void FitScreen(GameSession& game) {
        const glm::ivec2 drawable = window_.DrawableSize();
        // The fallback camera lives in its own scene, so it is given the size here, apart from the
        // session.
        fallback_.Get().SetPixelSize(drawable.x, drawable.y);
        game.SetScreenSize(drawable);
    }

    // True when the player clicked the pause button.
    bool Draw(GameSession& game) {
        Engine::Scene& scene = game.GetScene();
        const glm::ivec2 drawable = window_.DrawableSize();
        window_.BeginGui();
        const Engine::Camera& camera = ViewCamera(game);
        const ImVec2 display{static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
        world_.RecordTrails(scene);
        figures_.RecordHits(scene);
        world_.Draw(scene, camera, drawable.x, drawable.y);
        if (!worldLayer_) worldLayer_ = std::make_unique<DepthDrawList>();
        worldLayer_->Begin(display, ImGui::GetIO().Fonts->TexID);
        figures_.Draw(*worldLayer_, scene, camera, display);
        interface_.DrawWorld(*worldLayer_, scene, camera, display);
        worldLayer_->Render(display);
        interface_.DrawOverlay(*ImGui::GetBackgroundDrawList(), scene, game.GetPicking(), display);
        confetti_.Draw(*ImGui::GetBackgroundDrawList(), scene, camera, display);
        const bool closeClicked = ads_.Draw(display);
        saveNotice_.Draw(display, game.StoreNotice());
        VarnelModules::CheatCode* cheat = VarnelModules::CheatCode::Current();
        const bool pauseClicked = pause_.Draw(display, AdOverlay::BannerHeight(), game.IsPaused());
        if (soundChoice_) soundChoice_->Draw(display);
        const PanelClick click = cheat ? devPanel_.Draw(*cheat, display) : PanelClick{};
        window_.EndGui();
        if (closeClicked) AdOverlay::ApplyClose();
        if (cheat) DevPanelDrawer::Apply(*cheat, click);
        return pauseClicked;
    }

    std::span<const DrawnFigure> Figures() const { return figures_.Drawn(); }

    // A player's game with sound asks once whether to play it.
    void AskAboutSound() {
        const Engine::ApplicationInfo& info = Engine::Application::Info();
        soundChoice_.emplace(window_.GetFonts(), info.dataPath, info.isDevice);
    }

private:
    // Looked up again for each draw and not kept, so a main camera that appears, changes or goes
    // away is followed from the next frame.
    Engine::Camera& ViewCamera(GameSession& game) {
        Engine::Camera* camera = Engine::FindMainCamera(game.GetScene());
        return camera ? *camera : fallback_.Get();
    }

    Window& window_;
    IconAtlas icons_;
    SpriteArt art_;
    InterfaceRenderer interface_;
    DevPanelDrawer devPanel_;
    WorldRenderer world_;
    SoldierFigures figures_;
    std::unique_ptr<DepthDrawList> worldLayer_;  // made inside the first ImGui frame
    ConfettiDrawer confetti_;
    AdOverlay ads_;
    SaveNotice saveNotice_;
    PauseOverlay pause_;
    FallbackView fallback_;
    std::optional<SoundChoice> soundChoice_;
};

class PlaySession {
public:
    PlaySession(const PlayOptions& options, Window& window, const Engine::Clock& clock,
                const SessionDef& def, GameSession& game, const Engine::QuitSignals& signals,
                WindowSound* sound)
        : options_(options),
          signals_(signals),
          window_(window),
          game_(game),
          sound_(sound),
          mapper_(game.GetScene().GetInput()),
          drawer_(window, clock, def.contentDir),
          pacer_(clock) {
        if (sound_) drawer_.AskAboutSound();
    }

    int Run() {
        int frame = 0;
        while (!Engine::Application::QuitRequested() && !signals_.Received()) {
            AppRequests requests;
            PollEvents(requests);
            if (requests.quit) break;
            if (requests.toggleFullscreen) window_.ToggleFullscreen();
            if (requests.toggleMute) muted_ = !muted_;
            if (requests.togglePause || pauseClicked_) userPaused_ = !userPaused_;
            pauseClicked_ = false;
            game_.SetPaused(mapper_.Paused() || userPaused_);
            if (game_.IsPaused()) {
                // No frames run while paused, but reminders that fall due still show.
                if (auto* reminders = VarnelModules::ModuleController::notificationBehaviour) {
                    reminders->ShowDue();
                }
                if (sound_) sound_->AfterFrame(game_, true);  // a paused game is a quiet one
                if (userPaused_ && !mapper_.Paused()) ShowPaused();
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
    void PollEvents(AppRequests& requests) {
        // Refreshed on each poll, so a resize counts at once. Window units and drawable pixels
        // differ on high-density displays, hence both sizes.
        mapper_.SetViewport(window_.Size(), window_.DrawableSize());
        // While the developer panel holds the pointer the game gets none anyway, and the
        // panel counts its corner taps from the game's input.
        const bool captured =
            ImGui::GetIO().WantCaptureMouse && game_.GetScene().GetInput().PointerEventsEnabled();
        // Keys typed into one of the developer panel's fields are not the game's (an arrow
        // there would step a level); their releases still are, so no key stays held.
        const bool typing = ImGui::GetIO().WantCaptureKeyboard;
        // The two flags above are read once, so a whole batch of events is judged by what ImGui
        // wanted as of its last frame.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            if (typing && event.type == SDL_KEYDOWN) continue;
            mapper_.Apply(event, captured, requests);
        }
    }

    // Vsync alone paces a game that wants the display's rate or more; the pacer does the rest.
    void Pace() {
        // On a 60 Hz display a target of 60 or 59 is left to vsync, and so is a target of 0 or
        // less. A target of 30 fails 30 >= 59 and goes to the pacer. An unknown refresh rate, zero
        // or below, rules vsync out as well.
        const int target = game_.GetScene().GetTime().TargetFrameRate();
        const int refresh = window_.RefreshRate();
        const bool vsyncEnough =
            window_.HasVsync() && refresh > 0 && (target <= 0 || target >= refresh - 1);
        if (!vsyncEnough) pacer_.Wait(target);
    }

    void Step() {
        drawer_.FitScreen(game_);
        game_.RunFrame();
        if (sound_) sound_->AfterFrame(game_, muted_);
        pauseClicked_ = drawer_.Draw(game_);
    }

    // The frame as it stopped, under the pause overlay; no frame of the game runs.
    void ShowPaused() {
        drawer_.FitScreen(game_);
        pauseClicked_ = drawer_.Draw(game_);
        window_.Swap();
    }

    const PlayOptions& options_;
    const Engine::QuitSignals& signals_;
    Window& window_;
    GameSession& game_;
    WindowSound* sound_;  // none: silent
    InputMapper mapper_;
    SceneDrawer drawer_;
    FramePacer pacer_;
    bool userPaused_ = false;    // the player's pause, by key or button
    bool pauseClicked_ = false;  // the button, clicked in the frame drawn last
    bool muted_ = false;         // the player's mute key, over the settings' sound switch
};

// What a window test checks of a screenshot's soldiers, one line each.
void PrintFigures(const std::string& file, std::span<const DrawnFigure> figures) {
    for (const DrawnFigure& f : figures) {
        fmt::print(
            "siegeworks play: figure in {}: kind={} team={} height={:.0f} signature={:08x}\n", file,
            Varnel::EnumName(f.kind), Varnel::EnumName(f.team), f.max.y - f.min.y, f.signature);
    }
}

// A headless script in the window: fixed 60 fps steps on a manual clock, each drawn and shown
// as it is run; the script drives the input. Closing the window stops it.
int RunScriptInWindow(const PlayOptions& options, Window& window, const SessionDef& def,
                      const Engine::QuitSignals& signals, WindowSound* sound) {
    const ParsedScript script = ReadScript(options.script.string());
    if (!script.error.empty()) {
        ReportToTerminal(script.error);
        return 1;
    }
    Engine::ManualClock clock;
    SceneDrawer drawer(window, clock, def.contentDir);
    ScriptRunner runner(clock, def, options.script.string());
    ScriptFrameHooks hooks;
    hooks.steps.loaded = [&](GameSession& game) {
        if (sound) sound->Attach(game);
    };
    hooks.steps.beforeStep = [&](GameSession& game) { drawer.FitScreen(game); };
    hooks.steps.afterStep = [&](GameSession& game) {
        if (sound) sound->AfterFrame(game, false);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            if (event.type == SDL_QUIT) Engine::Application::Quit();
        }
        drawer.Draw(game);
        window.Swap();
    };
    hooks.screenshot = [&](GameSession& game,
                           const std::string& file) -> std::optional<std::string> {
        drawer.Draw(game);  // the frame as last run, into the back buffer that is read
        const glm::ivec2 size = window.DrawableSize();
        if (!WriteScreenshot(file, size.x, size.y)) return "cannot write " + file;
        fmt::print("siegeworks play: wrote {} at frame {}\n", file, runner.Frame());
        PrintFigures(file, drawer.Figures());
        window.Swap();
        return std::nullopt;
    };
    runner.SetHooks(std::move(hooks));
    if (const auto error = runner.Load()) {
        ReportToTerminal(*error);
        return 1;
    }
    if (sound) sound->AwaitSounds();
    const std::optional<std::string> error = runner.Run(script.commands, signals);
    runner.Quit();
    if (sound) fmt::print("siegeworks play: sounds {}\n", sound->CountersJson());
    if (error) {
        ReportToTerminal(*error);
        return 1;
    }
    return 0;
}

// The player's game in the window, started again on the same data after a new game.
int PlayGames(const PlayOptions& options, Window& window, const Engine::Clock& clock,
              const SessionDef& def, const Engine::QuitSignals& signals, WindowSound* sound) {
    for (;;) {
        GameSession game(clock, def);
        if (const auto error = game.Load()) {
            ReportToTerminal(*error);
            return 1;
        }
        game.GetScene().GetInput().SetMouseAsTouch(true);
        if (sound) sound->Attach(game);
        PlaySession session(options, window, clock, def, game, signals, sound);
        const int status = session.Run();
        if (const int signal = signals.Received()) {
            // A warning, so that a player's log, which leaves out plain messages, keeps it too.
            Engine::Debug::LogWarning(
                fmt::format("siegeworks play: {}; quitting", Engine::QuitSignals::Name(signal)));
        }
        game.Quit();
        if (!Engine::Application::RestartRequested() || signals.Received()) return status;
        Engine::Application::ClearRestart();
    }
}

// Fullscreen, the window's own place is the one it opened with.
void KeepPlace(const Window& window, const WindowDef& def, const WindowPlaceFile& file) {
    WindowPlace place = window.Place();
    if (place.fullscreen) {
        place.size = {def.width, def.height};
        place.position = def.position.value_or(place.position);
    }
    if (const auto error = file.Write(place)) Engine::Debug::LogWarning(*error);
}

}  // namespace

int RunPlay(const PlayOptions& options) {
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
    // A script or a screenshot is a developer's run, as headless ones are; the rest a player's.
    info.isDevice = options.script.empty() && options.screenshot.empty();
    ApplyConsentOption(options.consent);
    info.dataPath = options.dataDir.empty() ? Engine::DefaultDataDir() : options.dataDir;
    // A script, like a headless run, never touches the player's save unless told to.
    const bool isScratch = !options.script.empty() && options.dataDir.empty();
    std::string scratchError;
    const std::optional<ScratchDataDir> scratch =
        isScratch ? ScratchDataDir::Make(scratchError) : std::nullopt;
    if (isScratch && !scratch) {
        ReportToTerminal(scratchError);
        return 1;
    }
    if (scratch) info.dataPath = scratch->Path();
    const Engine::DataFolderLock lock(info.dataPath);
    if (!lock.MayProceed()) {
        ReportToTerminal(lock.Refusal(info.dataPath));
        return 1;
    }
    Engine::Application::SetInfo(info);
    const LogFile logFile(info.dataPath / "siegeworks.log");
    const DesktopNotifications notifications(info.productName);
    const TerminalLog terminal(options.verbose);

    Window window;
    WindowDef def;
    def.width = options.width;
    def.height = options.height;
    def.fullscreen = options.fullscreen;
    // A player's window opens where and as large as it was left; developers' runs keep theirs.
    const WindowPlaceFile placeFile(info.dataPath);
    const std::optional<WindowPlace> kept = info.isDevice ? placeFile.Read() : std::nullopt;
    if (kept && !options.isSizeGiven) {
        def.width = kept->size.x;
        def.height = kept->size.y;
        def.position = kept->position;
        def.fullscreen = def.fullscreen || kept->fullscreen;
    }
    if (const auto error = window.Open(def)) {
        ReportToTerminal(*error +
                         ". The window needs a display (X11 or Wayland); to run the game "
                         "headless, use `siegeworks sim`.");
        return 1;
    }
    std::string soundError;
    const std::unique_ptr<WindowSound> sound = WindowSound::Open(soundError);
    if (!sound) Engine::Debug::LogWarning("siegeworks play: no sound: " + soundError);

    SessionDef sessionDef;
    sessionDef.contentDir = content.dir;
    sessionDef.sceneName = options.scene;
    sessionDef.dataDir = info.dataPath;
    if (!options.script.empty()) {
        const int status = RunScriptInWindow(options, window, sessionDef, signals, sound.get());
        const int signal = signals.Received();
        return signal ? ExitStatusOfSignal(signal) : status;
    }
    const int status = PlayGames(options, window, clock, sessionDef, signals, sound.get());
    const int signal = signals.Received();
    if (info.isDevice) KeepPlace(window, def, placeFile);
    return signal ? ExitStatusOfSignal(signal) : status;
}

}  // namespace Frontend
