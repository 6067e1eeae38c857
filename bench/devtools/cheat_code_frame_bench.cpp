// The developer panel's part of a frame: its check of the pointer's releases while it is hidden
// and the game plays, and the search over its entries that each frame of the open panel draws.
// The time and the heap allocations of such a frame (none is the goal).

#include <benchmark/benchmark.h>

#include "bench/support/frame_timing.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "devtools/cheat_code.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/memory_stored_settings.h"
#include "engine/scene.h"

namespace {

using VarnelModules::CheatCode;

struct PanelScene {
    PanelScene() {
        Varnel::Pool::Clear();
        Varnel::Controllers::Clear();
        Varnel::EventController::ResetStatics();
        Engine::Application::SetStore(&store);
        Engine::GameObject& object = scene.CreateObject("CheatCode");
        object.SetActive(false);
        cheat = &object.AddComponent<CheatCode>();
        cheat->Setup({5, 12, 0});
        object.SetActive(true);
        for (int i = 0; i < 100; ++i) {
            cheat->AddCheatCodeButtonWithInput("Record/field" + std::to_string(i), {}, {{"", "0"}});
        }
    }
    ~PanelScene() { Engine::Application::SetStore(nullptr); }

    Engine::MemoryStoredSettings store;
    Engine::ManualClock clock;
    Engine::Scene scene{clock};
    Engine::FrameLoop loop{scene};
    CheatCode* cheat = nullptr;
};

// A tap in the middle of the screen every other frame: each release is checked for a corner.
void BM_HiddenPanelWatchesReleases(benchmark::State& state) {
    PanelScene panel;
    Engine::Input& input = panel.scene.GetInput();
    bool down = false;
    auto frame = [&] {
        down = !down;
        if (down) {
            input.PressMouse(Engine::MouseButton::Left);
        } else {
            input.ReleaseMouse(Engine::MouseButton::Left);
        }
        input.SetMousePosition({540.0f, 960.0f});
        panel.clock.Advance(1.0 / 60.0);
        panel.loop.RunFrame();
    };
    for (int i = 0; i < 10; ++i) frame();
    Bench::TimeFrames(state, frame);
}
BENCHMARK(BM_HiddenPanelWatchesReleases);

void BM_OpenPanelSearchesItsEntries(benchmark::State& state) {
    PanelScene panel;
    panel.cheat->SetSearchText("GOLD");
    int shown = 0;
    auto frame = [&] {
        for (const CheatCode::Entry& entry : panel.cheat->Entries()) {
            if (panel.cheat->IsSearched(*entry)) ++shown;
        }
        benchmark::DoNotOptimize(shown);
    };
    Bench::TimeFrames(state, frame);
}
BENCHMARK(BM_OpenPanelSearchesItsEntries);

}  // namespace
