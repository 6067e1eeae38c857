/*
 * Sets up one game session from its definition, steps it, and takes it down again. Load goes
 * through its steps in a fixed order and stops at the first that fails, handing back the error as
 * text; an empty result means the scene has started. The opened store is owned here but used by
 * the rest of the game through a plain pointer in the application, which the destructor withdraws.
 * After a successful Load, RunFrame is called once per frame and pairs the frame loop with
 * interface layout and pointer routing.
 */
#include "app/game_session.h"

#include <fmt/format.h>

#include "app/demo_components.h"
#include "base/base_components.h"
#include "battle/battle_components.h"
#include "config/content_loader.h"
#include "core/controllers.h"
#include "core/core_components.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "data/data_components.h"
#include "data/data_controller.h"
#include "devtools/devtools_components.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/memory_stored_settings.h"
#include "engine/random.h"
#include "engine/sqlite_stored_settings.h"
#include "engine/template/engine_components.h"
#include "engine/ui/interface_layout.h"
#include "services/services_components.h"
#include "ui/ui_components.h"

void RegisterGameComponents() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterDataComponents();
    Varnel::RegisterBattleComponents();
    Varnel::RegisterBaseComponents();
    Varnel::RegisterUiComponents();
    Varnel::RegisterServicesComponents();
    VarnelModules::RegisterDevtoolsComponents();
    RegisterDemoComponents();
}

GameSession::GameSession(const Engine::Clock& clock, SessionDef def)
    : def_(std::move(def)), scene_(clock), loop_(scene_), library_(scene_) {}

// The body runs before any member is destroyed, so the application and the registries let go of
// their pointers while the scene and the store still exist. The members then go in reverse order
// of declaration: the scene first, the animators and the store after it.
GameSession::~GameSession() {
    Engine::Application::SetStore(nullptr);
    Varnel::Controllers::Clear();
    Varnel::Pool::Clear();
    Varnel::EventController::ResetStatics();
}

std::optional<std::string> GameSession::OpenStore() {
    // Starts from the current info, so that fields other than the two folders keep their values.
    Engine::ApplicationInfo info = Engine::Application::Info();
    info.contentPath = def_.contentDir;
    info.dataPath = def_.dataDir;
    Engine::Application::SetInfo(info);
    if (def_.dataDir.empty()) {
        store_ = std::make_unique<Engine::MemoryStoredSettings>();
    } else {
        auto store =
            std::make_unique<Engine::SqliteStoredSettings>(def_.dataDir);  // makes the folder
        // On this return store_ stays empty and the application is not given the new store, which
        // is why the other methods test store_ before using it.
        if (!store->StartError().empty()) return store->StartError();
        store_ = std::move(store);
    }
    // The groups are written before the application gets the store, so whoever reads it from there
    // finds them already set.
    for (const StoredAbGroup& group : def_.abGroups) store_->SetInt(group.key, group.group);
    Engine::Application::SetStore(store_.get());
    return std::nullopt;
}

std::optional<std::string> GameSession::UnsavedProgress() const {
    // Two failed saves with the notice "disk full" give "2 save(s) of this run failed: disk full";
    // with no notice the colon goes too.
    if (!store_ || store_->FailedSaves() == 0) return std::nullopt;
    const std::string_view notice = store_->Notice();
    return fmt::format("{} save(s) of this run failed{}{}", store_->FailedSaves(),
                       notice.empty() ? "" : ": ", notice);
}

std::optional<std::string> GameSession::Load() {
    RegisterGameComponents();
    // Seeded before anything is loaded, so draws from the shared generator during the load also
    // repeat for the same seed.
    Engine::Random::Shared().InitState(def_.seed);
    scene_.GetInput().SetMobile(def_.mobile);
    if (auto error = OpenStore()) return error;

    const std::filesystem::path templates = def_.contentDir / "templates";
    std::error_code ignored;  // a folder that cannot even be looked at is no folder here
    if (!std::filesystem::is_directory(templates, ignored)) {
        return fmt::format("{}: no templates folder (is --content-dir the game's content folder?)",
                           templates.string());
    }
    const std::filesystem::path animators = def_.contentDir / "animators";
    // The folder is optional, but once it is there a single faulty controller stops the load.
    if (std::filesystem::is_directory(animators, ignored)) {
        const std::vector<std::string> errors = animators_.LoadDirectory(animators);
        if (!errors.empty()) return fmt::format("{}", fmt::join(errors, "\n"));
        animators_.AddAssetsTo(library_);
    }
    // A scene's save controller names the library for the catalogues' templates.
    library_.AddAsset("TemplateLibrary", library_);
    const Engine::LibraryLoadReport report = library_.LoadDirectory(templates);
    if (!report.errors.empty()) return fmt::format("{}", fmt::join(report.errors, "\n"));
    // Has to stand between the two loads: it looks up the scene's template, which LoadDirectory
    // has just read, and must change it before LoadScene makes the running copy.
    if (auto error = LoadConfiguration()) return error;
    if (!library_.LoadScene(def_.sceneName)) {
        return fmt::format("{}: no scene template \"{}\"", templates.string(), def_.sceneName);
    }
    return std::nullopt;
}

std::optional<std::string> GameSession::LoadConfiguration() {
    // Set on the scene template's save controller, the scene's copy takes it at its start.
    Engine::GameObject* scene = library_.Find(def_.sceneName);
    auto* data = scene ? scene->GetComponentInChildren<Varnel::DataController>(true) : nullptr;
    // No template, no save controller or a configuration already set all count as success. A wrong
    // scene name is then reported by LoadScene, back in Load.
    if (!data || data->m_GameConfig) return std::nullopt;
    Varnel::ContentLoadResult loaded = Varnel::LoadContent(def_.contentDir, &library_);
    if (!loaded.settingsRead) {
        return (def_.contentDir / loaded.errors.front()).string();  // the settings file's fault
    }
    data->m_GameConfig = std::make_shared<Varnel::GameConfig>(std::move(loaded.gameConfig));
    return std::nullopt;
}

void GameSession::RunFrame() {
    const glm::vec2 screen(screen_);
    Engine::Application::SetScreenSize(screen);  // cameras draw to the screen
    // With nothing to draw, layout serves only the pointer, so an idle frame skips it. IsHeld
    // keeps the full path going when the touches are gone but picking still holds something, so
    // that the release is processed too.
    if (def_.undrawn && scene_.GetInput().TouchCount() == 0 && !picking_.IsHeld()) {
        loop_.RunFrame();
        return;
    }
    loop_.RunFrame([this, screen] {
        // Layout comes before picking, so that the pointer is tested against an interface fitted
        // to this frame's screen size.
        Engine::UpdateInterfaceLayout(scene_, screen);
        picking_.Process(scene_);
    });
    if (!def_.undrawn) Engine::UpdateInterfaceLayout(scene_, screen);  // for drawing
}
