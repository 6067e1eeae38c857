/*
 * Runs whole game sessions on a hand-driven clock and checks what the game logs, saves and shows.
 * A typical test passes a SessionDef and a ManualClock to a GameSession, calls Load, and then
 * moves the clock before each RunFrame, so game time does not depend on the speed of the machine.
 * Some tests play the shipped content; others write a tiny scene into a scratch folder to provoke
 * one behaviour. Game objects are looked up through the global Pool and Controllers, and the tests
 * read them while the session is still alive.
 */
#include "app/game_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/decorate_group.h"
#include "battle/game_controller.h"
#include "battle/game_play_group.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/json_module.h"
#include "data/player_secret.h"
#include "engine/box_collider.h"
#include "engine/file_read.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/ads_controller.h"
#include "services/ads/ads_service.h"
#include "services/ads/banner_ads_ui.h"
#include "services/controller/services_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/screen_in_game.h"

namespace {

// The seed and the data folder keep their defaults here; a test that needs a repeatable run or a
// save of its own sets them on the result.
SessionDef Def(std::filesystem::path content, std::string scene = "scenes/game") {
    SessionDef def;
    def.contentDir = std::move(content);
    def.sceneName = std::move(scene);
    return def;
}

// The clock moves first, so the very first frame already sees a sixtieth of a second gone by; 60
// frames make one second of game time.
void RunFrames(GameSession& session, Engine::ManualClock& clock, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
}

// The shipped scene, loaded and run for ten seconds.
class ShippedSessionTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests never look into a
    // session that did not load.
    void SetUp() override {
        ASSERT_EQ(session.Load(), std::nullopt);
        RunFrames(session, clock, 600);
    }

    // The order of these members matters: the log capture comes first so that it hears the session
    // load and run, and the clock must exist before the session that is built on it. Destruction
    // goes the other way round.
    Testing::LogCapture log;
    Engine::ManualClock clock;
    GameSession session{clock, Def(Engine::DefaultContentDir())};
};

TEST_F(ShippedSessionTest, TheShippedSceneStartsAndRuns) {
    EXPECT_TRUE(log.Contains("EventController Awake"));
    EXPECT_TRUE(log.Contains("EventController Start"));
    EXPECT_NE(Varnel::EventController::Instance(), nullptr);
    EXPECT_NE(Varnel::Controllers::Get<Varnel::GameController>(), nullptr);
    // The first level is under way: its stage stands and the enemy holds the field.
    const Varnel::GamePlayGroup* gamePlay = Varnel::Pool::Get<Varnel::GamePlayGroup>();
    ASSERT_NE(gamePlay, nullptr);
    EXPECT_NE(gamePlay->curStage, nullptr);
    EXPECT_FALSE(gamePlay->listEnemyDamageable.empty());
    EXPECT_EQ(Varnel::Pool::Get<Varnel::Game>()->gameState, Varnel::GameState::Playing);
    EXPECT_NE(Varnel::Pool::Get<Varnel::DecorateGroup>(), nullptr);
    // The frame count equals the 600 calls of RunFrame exactly, so loading must not count as a
    // frame.
    EXPECT_EQ(session.GetScene().GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(session.GetScene().GetTime().FrameCount(), 600);
}

// The banner's white backdrop takes the banner's height once the ads are up, and the interface
// ends where it begins, at every window shape.
TEST_F(ShippedSessionTest, TheShippedInterfaceEndsAboveTheBannerBackdrop) {
    // This log line shows that the backdrop has already been resized; before that, its height
    // would say nothing about the banner.
    ASSERT_TRUE(log.Contains("UpdateWhiteBannerSize"));
    Engine::Scene& scene = session.GetScene();
    const auto backdrops = scene.FindObjectsOfType<Varnel::BannerAdsUI>(true);
    ASSERT_EQ(backdrops.size(), 1u);
    const auto* backdrop = backdrops.front()->GetComponent<Engine::RectTransform>();
    const auto* hud = scene.FindObjectOfType<Varnel::ScreenInGame>(true);
    ASSERT_TRUE(backdrop && hud);
    auto* services = Varnel::Controllers::Get<Varnel::ServicesController>();
    // Computed once, from the session's own screen height. The loop below only redoes the layout
    // for other shapes and runs no frame, so the strip must keep this height at all three of them.
    const float expected = std::clamp(
        Varnel::AdsController::ScaledBannerHeight(services->Ads().GetBannerHeight(), 1920.0f,
                                                  static_cast<float>(session.ScreenSize().y)),
        Varnel::BannerAdsUI::MIN_HEIGHT, Varnel::BannerAdsUI::MAX_HEIGHT);
    for (const glm::vec2 screen :
         {glm::vec2(540, 960), glm::vec2(1080, 1920), glm::vec2(1920, 1080)}) {
        Engine::UpdateInterfaceLayout(scene, screen);
        // All three rectangles are taken in the space of the root, which lets their edges be
        // compared directly. The smaller y is the bottom: the strip starts at the root's bottom
        // edge, and the HUD fills the rest up to the top.
        const Engine::Rect2 whole = Engine::RectInRoot(Engine::RootRect(*backdrop));
        const Engine::Rect2 strip = Engine::RectInRoot(*backdrop);
        const Engine::Rect2 screenInGame =
            Engine::RectInRoot(*hud->GetComponent<Engine::RectTransform>());
        EXPECT_FLOAT_EQ(strip.Size().y, expected) << screen.x;
        EXPECT_FLOAT_EQ(strip.min.y, whole.min.y) << screen.x;
        EXPECT_FLOAT_EQ(screenInGame.min.y, strip.max.y) << "the HUD stops above it";
        EXPECT_FLOAT_EQ(screenInGame.max.y, whole.max.y);
        EXPECT_FLOAT_EQ(strip.Size().x, whole.Size().x);
        EXPECT_FLOAT_EQ(screenInGame.Size().x, whole.Size().x);
    }
}

// The controllers in the order the event controller visits them: the persistent ones, then its
// own children, each followed by its children.
std::vector<std::string> ControllerOrder(const nlohmann::json& scene) {
    std::vector<std::string> order;
    // Goes exactly two levels down and lists a parent before its children: A with child A1, then
    // B, gives A, A1, B. A missing list of children counts as empty and a missing name as an empty
    // string.
    const auto visit = [&order](const nlohmann::json& parent) {
        for (const nlohmann::json& child : parent.value("children", nlohmann::json::array())) {
            order.push_back(child.value("name", ""));
            for (const nlohmann::json& grandChild :
                 child.value("children", nlohmann::json::array())) {
                order.push_back(grandChild.value("name", ""));
            }
        }
    };
    const nlohmann::json tops = scene.value("children", nlohmann::json::array());
    for (const nlohmann::json& top : tops) {
        const nlohmann::json children = top.value("children", nlohmann::json::array());
        // Only the first child of Statics is visited. The separate loop for EventController below
        // keeps the persistent controllers in front even if the scene file lists the two tops the
        // other way round.
        if (top.value("name", "") == "Statics" && !children.empty()) visit(children[0]);
    }
    for (const nlohmann::json& top : tops) {
        if (top.value("name", "") == "EventController") visit(top);
    }
    return order;
}

TEST(GameSessionTest, TheShippedSceneWakesServicesThenDataThenWhatReadsThem) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(
        (Engine::DefaultContentDir() / "templates/scenes/game.json").string());
    ASSERT_TRUE(read.Ok());
    const std::vector<std::string> order = ControllerOrder(nlohmann::json::parse(read.text));
    const auto at = [&order](std::string_view name) {
        // A name that is not found fails the test but does not stop it; its position is then the
        // length of the list, behind every real entry.
        const auto it = std::ranges::find(order, name);
        EXPECT_NE(it, order.end()) << name << " is not in the scene";
        return it - order.begin();
    };
    EXPECT_LT(at("Services"), at("Data"));
    for (const std::string_view reader : {"ABTest", "Game", "Spawn", "UI"}) {
        EXPECT_LT(at("Data"), at(reader)) << reader;
    }
}

TEST(GameSessionTest, ASecondRunContinuesFromTheSaveOfTheFirst) {
    Testing::TempDir data;
    // The folder lives outside the lambda while clock and session are made anew per call, so the
    // save on disk is what carries the count from one run to the next.
    const auto runOnce = [&data] {
        Engine::ManualClock clock;
        SessionDef def = Def(Engine::DefaultContentDir());
        def.dataDir = data.Root() / "player";
        GameSession session(clock, def);
        EXPECT_EQ(session.Load(), std::nullopt);
        // 400 frames are about 6.7 seconds of game time.
        for (int frame = 0; frame < 400; ++frame) {  // past the 5-second guard of the quit save
            clock.Advance(1.0 / 60.0);
            session.RunFrame();
        }
        session.Quit();
        // The value is copied out before the local session is destroyed at the end of the call.
        return Varnel::Pool::Get<Varnel::PlayerSecret>()->session;
    };
    EXPECT_EQ(runOnce(), 1);
    EXPECT_EQ(runOnce(), 2);
    EXPECT_TRUE(std::filesystem::exists(data.Root() / "player" / "settings.db"));
}

TEST(GameSessionTest, ASeededRunRepeatsToTheByte) {
    // Each run gets an empty data folder of its own; with a shared one the second run would
    // continue from the first one's save and differ. The trace joins the log texts, in order, with
    // the final player record as JSON.
    const auto run = [] {
        Testing::TempDir data;
        Testing::LogCapture log;
        Engine::ManualClock clock;
        SessionDef def = Def(Engine::DefaultContentDir());
        def.seed = 7;
        def.dataDir = data.Root();
        GameSession session(clock, def);
        EXPECT_EQ(session.Load(), std::nullopt);
        for (int frame = 0; frame < 2000; ++frame) {
            clock.Advance(1.0 / 60.0);
            session.RunFrame();
        }
        session.Quit();
        std::string trace;
        for (const auto& entry : log.Entries()) trace += entry.text + "\n";
        return trace + Varnel::JsonModule().ToJson(*Varnel::Pool::Get<Varnel::PlayerSecret>());
    };
    const std::string first = run();
    // Makes sure that the trace really holds the game's log, since two runs that logged nothing
    // would also match.
    EXPECT_NE(first.find("PlayerData session 1"), std::string::npos);
    EXPECT_EQ(run(), first);
}

// Placed on the crate beside its collider, it records the presses that reach the world.
class PressCounter : public Engine::Behaviour {
public:
    int downs = 0;
    void OnPointerDown() override { ++downs; }
};

TEST(GameSessionTest, AHeadlessTapReachesTheInterfaceFirstThenTheWorld) {
    Testing::TempDir content;
    // The button covers 200 by 200 units from the lower-left corner, and the crate has no position
    // of its own, so it stays at the origin in front of the camera. The two targets therefore do
    // not overlap on the screen.
    content.Write("templates/scenes/game.json", R"({"children": [
        {"name": "Camera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 10}]},
        {"name": "Crate", "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]},
        {"name": "HUD", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
         "children": [{"name": "Ok", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                              "pivot": [0, 0], "sizeDelta": [200, 200]},
                       "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    Engine::ManualClock clock;
    GameSession session(clock, Def(content.Root()));
    ASSERT_EQ(session.Load(), std::nullopt);
    Engine::Scene& scene = session.GetScene();
    auto& crate =
        scene.FindObjectOfType<Engine::BoxCollider>()->GetGameObject().AddComponent<PressCounter>();
    int clicks = 0;
    scene.FindObjectOfType<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });

    // Press and release each get a frame of their own, so the game sees the button held down in
    // one frame and let go in the next.
    const auto tap = [&](glm::vec2 at) {
        Engine::Input& input = scene.GetInput();
        input.SetMousePosition(at);
        input.PressMouse(Engine::MouseButton::Left);
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
        input.ReleaseMouse(Engine::MouseButton::Left);
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    };
    tap({50, 50});  // the button in the lower-left corner, over nothing of the world
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(crate.downs, 0);
    tap({540, 960});  // the middle of the screen: the crate
    // The counters add up over both taps: clicks staying at 1 shows that the second tap did not
    // reach the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(crate.downs, 1);
}

TEST(GameSessionTest, BadScenesAreNamedWithWhatIsWrong) {
    // Each scene is paired with a piece of the message it must cause: broken syntax, a component
    // type that does not exist, and a number given for m_IsDontDestroy.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"name": )", "not valid JSON"},
        {R"({"children": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "Nope: unknown component type"},
        {R"({"children": [{"components": [{"type": "EventController", "m_IsDontDestroy": 3}]}]})",
         "m_IsDontDestroy"},
    };
    for (const auto& [scene, expected] : cases) {
        Testing::TempDir content;
        content.Write("templates/scenes/game.json", std::string(scene));
        Engine::ManualClock clock;
        GameSession session(clock, Def(content.Root()));
        const auto error = session.Load();
        ASSERT_TRUE(error.has_value()) << scene;
        EXPECT_NE(error->find(expected), std::string::npos) << *error;
        EXPECT_NE(error->find("game.json"), std::string::npos) << *error;
    }
}

// After two frames the search finds a single EventController, so the second has left the scene,
// and the start message has been logged once rather than twice.
TEST(GameSessionTest, ASceneWithTwoEventControllersStartsWithTheFirst) {
    Testing::TempDir content;
    content.Write("templates/scenes/game.json",
                  R"({"children": [{"name": "First", "components": [{"type": "EventController"}]},
                                   {"name": "Second", "components": [{"type": "EventController"}]}]})");
    Testing::LogCapture log;
    Engine::ManualClock clock;
    GameSession session(clock, Def(content.Root()));
    ASSERT_EQ(session.Load(), std::nullopt);
    for (int frame = 0; frame < 2; ++frame) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
    EXPECT_EQ(log.Count("More than 1 EventController on Scene"), 1u);
    EXPECT_EQ(log.Count("EventController Start"), 1u);
    ASSERT_NE(Varnel::EventController::Instance(), nullptr);
    EXPECT_EQ(Varnel::EventController::Instance()->GetGameObject().Name(), "First");
    EXPECT_EQ(session.GetScene().FindObjectsOfType<Varnel::EventController>().size(), 1u);
}

TEST(GameSessionTest, AMissingSceneOrContentFolderIsNamed) {
    Testing::TempDir content;
    // Another template is written so that the templates folder exists; the first error is then
    // about the missing scene and not about the folder.
    content.Write("templates/scenes/other.json", "{}");
    Engine::ManualClock clock;
    GameSession missingScene(clock, Def(content.Root(), "scenes/none"));
    // If Load succeeded, value_or would give an empty string, in which the text is not found, so
    // the check fails cleanly instead of reading an empty optional.
    EXPECT_NE(missingScene.Load().value_or("").find("no scene template \"scenes/none\""),
              std::string::npos);
    GameSession missingFolder(clock, Def(content.Root() / "nowhere"));
    EXPECT_NE(missingFolder.Load().value_or("").find("no templates folder"), std::string::npos);
}

TEST(GameSessionTest, ADataFolderThatIsAFileIsReportedOnceAndTheGamePlaysInMemory) {
    Testing::TempDir dir;
    dir.Write("data", "not a folder");
    Testing::LogCapture log;
    Engine::ManualClock clock;
    SessionDef def = Def(Engine::DefaultContentDir());
    // The path names the plain file written above, so no save can be opened there, yet Load must
    // still succeed.
    def.dataDir = dir.Root() / "data";
    GameSession session(clock, def);
    ASSERT_EQ(session.Load(), std::nullopt);
    // Long enough to pass the 5-second guard of the quit save, so that Quit has a reason to save
    // and could report the folder a second time.
    for (int frame = 0; frame < 400; ++frame) {
        clock.Advance(1.0 / 60.0);
        session.RunFrame();
    }
    session.Quit();
    std::vector<std::string> aboutTheFolder;
    // Only errors that mention the folder's path are counted; others do not affect this test.
    for (const std::string& error : log.Errors()) {
        if (error.find(def.dataDir.string()) != std::string::npos) aboutTheFolder.push_back(error);
    }
    ASSERT_EQ(aboutTheFolder.size(), 1u) << fmt::format("{}", fmt::join(log.Errors(), "\n"));
    EXPECT_NE(aboutTheFolder[0].find("cannot open"), std::string::npos) << aboutTheFolder[0];
    // The player record still exists in memory and counts this as a first session.
    EXPECT_EQ(Varnel::Pool::Get<Varnel::PlayerSecret>()->session, 1);
}

}  // namespace
