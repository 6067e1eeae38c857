/*
 * Feeds hand-made SDL events to the input mapper and checks what they turn into: the scene's input
 * state, the requests to the application and the window's pause. The click tests run the longer
 * path, where events are applied, the interface is laid out and picking finds the target. The
 * button and the box write to one journal, so a test can compare both who was hit and in what
 * order. The fixture's requests are shared by a whole test, and checks that need a fresh answer
 * make their own.
 */
#include "app/frontend/input_mapper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/picking.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// SDL_Event is a union whose members all begin with the type, so filling in the button part leaves
// the type intact. The braces zero the rest. Positions are in window points with y growing
// downwards, as SDL reports them.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The repeat field stays 0, which marks a fresh press; tests of a held key set it to 1 afterwards.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Records pointer callbacks in a journal owned by the fixture and held by reference, so a test can
// clear it between clicks and the probe keeps writing to the same list.
class PointerProbe : public Engine::Behaviour {
public:
    explicit PointerProbe(Journal& journal) : journal_(journal) {}
    void OnPointerDown() override { journal_.push_back("box.down"); }
    void OnPointerUp() override { journal_.push_back("box.up"); }

private:
    Journal& journal_;
};

// A 540 x 960 window on a 1080 x 1920 drawable; the camera sees 10 world units top to bottom,
// a box at the world origin sits in the middle, and a button covers the top quarter.
class InputMapperTest : public Testing::SceneTest {
protected:
    InputMapperTest() : mapper(scene.GetInput()) {
        // The drawable has twice the window's points in each direction, so a mapper that forgot
        // the scale would miss its targets here.
        mapper.SetViewport({540, 960}, {1080, 1920});
        auto& eye = Make("camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<Engine::Camera>().SetPixelSize(1080, 1920);
        auto& box = Make("box");
        box.AddComponent<Engine::BoxCollider>();
        box.AddComponent<PointerProbe>(journal);

        auto& canvas = Make("canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& top = Make("button", &canvas);
        auto& rect = top.AddComponent<Engine::RectTransform>();
        // Anchors are shares of the parent counted from the bottom, and a zero sizeDelta adds
        // nothing to them. The button is therefore 480 of the 1920 pixels high, which is y 0 to
        // 240 in window points.
        rect.anchorMin = {0, 0.75f};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        top.AddComponent<Engine::Image>().sprite = "button_green";
        top.AddComponent<Engine::Button>().onClick.AddListener(
            [this] { journal.push_back("click"); });
    }

    // One frame as the window runs it: events, layout, picking, the frame.
    void Frame(std::initializer_list<SDL_Event> events, bool captured = false) {
        // Events come first so that picking sees this frame's pointer, and the layout comes before
        // picking so that the button already has its rectangle when the pointer is tested against
        // it.
        for (const SDL_Event& event : events) mapper.Apply(event, captured, requests);
        Engine::UpdateInterfaceLayout(scene, {1080, 1920});
        RoutedFrame(picking);
    }
    // Press and release go into separate frames, so each is seen by a picking pass of its own. The
    // captured flag covers both.
    void Click(int x, int y, bool captured = false) {
        Frame({MouseMotion(x, y), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y)},
              captured);
        Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)}, captured);
    }

    Journal journal;
    Frontend::InputMapper mapper;
    Frontend::AppRequests requests;
    Engine::Picking picking;
};

TEST_F(InputMapperTest, ClicksReachTheButtonFirstAndTheColliderOtherwise) {
    Click(270, 60);  // the window's top: the button
    EXPECT_EQ(journal, (Journal{"click"}));
    journal.clear();
    Click(270, 480);  // the middle: the box
    EXPECT_EQ(journal, (Journal{"box.down", "box.up"}));
    journal.clear();
    // The camera's 10 units fill 960 window points, 96 points to a unit, so this spot is about 2.6
    // units left of and 4.4 below the box's centre.
    Click(20, 900);  // bottom left: nothing there
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputMapperTest, PositionsBecomeDrawablePixelsFromTheLowerLeft) {
    mapper.Apply(MouseMotion(100, 200), false, requests);
    // Both axes are doubled and y is then turned over: 100 becomes 200, and 200 becomes 400 from
    // the top, or 1520 from the bottom.
    EXPECT_EQ(scene.GetInput().MousePosition(), glm::vec2(200, 1920 - 400));
    // No motion event precedes this press, so the new position can only come from the press
    // itself. The window's bottom edge, y 960, becomes 0.
    mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 960), false, requests);
    EXPECT_EQ(scene.GetInput().MousePosition(), glm::vec2(0, 0));
    EXPECT_TRUE(scene.GetInput().GetMouseButtonDown(Engine::MouseButton::Left));
    EXPECT_EQ(scene.GetInput().TouchCount(), 1);  // the mouse is also the one touch
    EXPECT_EQ(scene.GetInput().GetTouch(0).phase, Engine::TouchPhase::Began);
}

TEST_F(InputMapperTest, ACapturedPointerKeepsPressesAndWheelFromTheGameButNotReleases) {
    Click(270, 480, /*captured=*/true);
    EXPECT_TRUE(journal.empty());
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480)});
    EXPECT_EQ(journal, (Journal{"box.down"}));
    // The press reached the box while the pointer was free and capture begins before the release.
    // Were the release withheld too, the box would never get its up and the button would stay
    // held.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480)}, /*captured=*/true);
    EXPECT_EQ(journal, (Journal{"box.down", "box.up"}));
    EXPECT_FALSE(scene.GetInput().GetMouseButton(Engine::MouseButton::Left));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    mapper.Apply(wheel, true, requests);
    EXPECT_EQ(scene.GetInput().MouseScrollDelta(), 0.0f);
    mapper.Apply(wheel, false, requests);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    mapper.Apply(wheel, false, requests);
    mapper.Apply(wheel, false, requests);
    // No frame runs between these calls, so the wheel adds up: the captured turn counts 0, the
    // normal one +2 and the two flipped ones -2 each, which makes -2.
    EXPECT_EQ(scene.GetInput().MouseScrollDelta(), -2.0f);
}

TEST_F(InputMapperTest, KeysMapAndF11AsksForFullscreenAndPOrPauseForThePlayersPause) {
    // The ends of the letter, digit and function key ranges stand for what lies between them. A
    // key the game has no code for must give None.
    const std::pair<SDL_Keycode, Engine::KeyCode> cases[] = {
        {SDLK_a, Engine::KeyCode::A},           {SDLK_z, Engine::KeyCode::Z},
        {SDLK_0, Engine::KeyCode::Alpha0},      {SDLK_9, Engine::KeyCode::Alpha9},
        {SDLK_F1, Engine::KeyCode::F1},         {SDLK_F12, Engine::KeyCode::F12},
        {SDLK_ESCAPE, Engine::KeyCode::Escape}, {SDLK_BACKQUOTE, Engine::KeyCode::Backquote},
        {SDLK_DOWN, Engine::KeyCode::Down},     {SDLK_CAPSLOCK, Engine::KeyCode::None},
    };
    for (auto [key, want] : cases) EXPECT_EQ(Frontend::InputMapper::MapKey(key), want) << key;

    mapper.Apply(Key(SDL_KEYDOWN, SDLK_SPACE), false, requests);
    EXPECT_TRUE(scene.GetInput().GetKeyDown(Engine::KeyCode::Space));
    EXPECT_FALSE(requests.toggleFullscreen);
    mapper.Apply(Key(SDL_KEYDOWN, SDLK_F11), false, requests);
    EXPECT_TRUE(requests.toggleFullscreen);
    mapper.Apply(Key(SDL_KEYUP, SDLK_SPACE), false, requests);
    EXPECT_FALSE(scene.GetInput().GetKey(Engine::KeyCode::Space));
    EXPECT_FALSE(requests.togglePause);

    struct PauseCase {
        Uint32 type;
        SDL_Keycode key;
        bool isRepeat;
        bool toggles;
    };
    const PauseCase pauses[] = {
        {SDL_KEYDOWN, SDLK_p, false, true},      {SDL_KEYDOWN, SDLK_PAUSE, false, true},
        {SDL_KEYDOWN, SDLK_p, true, false},      {SDL_KEYUP, SDLK_p, false, false},
        {SDL_KEYDOWN, SDLK_SPACE, false, false},
    };
    for (const PauseCase& c : pauses) {
        // Fresh requests for each row, since a flag set by an earlier row would otherwise hide a
        // key that asks for nothing.
        Frontend::AppRequests asked;
        SDL_Event event = Key(c.type, c.key);
        event.key.repeat = c.isRepeat ? 1 : 0;
        mapper.Apply(event, false, asked);
        EXPECT_EQ(asked.togglePause, c.toggles) << c.key << " repeat " << c.isRepeat;
        EXPECT_FALSE(asked.toggleMute) << c.key;
        EXPECT_FALSE(mapper.Paused()) << "the player's pause is the session's, not the window's";
    }
}

TEST_F(InputMapperTest, MTogglesTheSoundOncePerPress) {
    Frontend::AppRequests asked;
    mapper.Apply(Key(SDL_KEYDOWN, SDLK_m), false, asked);
    EXPECT_TRUE(asked.toggleMute);
    Frontend::AppRequests held;
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_m);
    repeat.key.repeat = 1;
    mapper.Apply(repeat, false, held);
    // The repeat and the release share one set of requests, so if either of them toggled the sound
    // the check below would fail.
    mapper.Apply(Key(SDL_KEYUP, SDLK_m), false, held);
    EXPECT_FALSE(held.toggleMute);
    EXPECT_FALSE(held.togglePause);
}

TEST_F(InputMapperTest, MinimisingOrLosingFocusPausesAndClosingQuits) {
    EXPECT_FALSE(mapper.Paused());
    mapper.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false, requests);
    EXPECT_TRUE(mapper.Paused());
    mapper.Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), false, requests);
    // Focus and minimising are two separate reasons to pause. Regaining focus removes only the
    // first, so the pause lasts until the window is restored as well.
    mapper.Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, requests);
    EXPECT_TRUE(mapper.Paused());  // still minimised
    mapper.Apply(WindowEvent(SDL_WINDOWEVENT_RESTORED), false, requests);
    EXPECT_FALSE(mapper.Paused());
    EXPECT_FALSE(requests.quit);
    mapper.Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE), false, requests);
    EXPECT_TRUE(requests.quit);
    Frontend::AppRequests other;
    // Closing the window and SDL's own quit event are different events. The second gets fresh
    // requests because quit is already set in the shared ones.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Apply(quit, false, other);
    EXPECT_TRUE(other.quit);
}

}  // namespace
