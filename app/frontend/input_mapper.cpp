/*
 * Translates SDL events into calls on the engine's input and into request flags for the
 * application. Apply dispatches on the event type, converts mouse positions to drawable pixels
 * with the sizes last given to SetViewport, and keeps the window state that Paused() reads.
 * Request flags are only ever raised here, so the caller has to clear them once it has acted on
 * them.
 */
#include "app/frontend/input_mapper.h"

#include <glm/common.hpp>

namespace Frontend {
namespace {

// Returns false for other buttons, such as the side ones, and leaves the output unset.
bool MapButton(Uint8 button, Engine::MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            out = Engine::MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = Engine::MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = Engine::MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

void InputMapper::SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 in each direction, since ToScreen divides by the window size and a window may
    // report 0.
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// Scales to drawable pixels, then flips y because SDL counts from the top. In a 540x960 window
// with a 1080x1920 drawable, (100, 200) becomes (200, 1520).
glm::vec2 InputMapper::ToScreen(int x, int y) const {
    const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(drawableSize_.y) - static_cast<float>(y) * scale.y};
}

Engine::KeyCode InputMapper::MapKey(SDL_Keycode key) {
    using Engine::KeyCode;
    // This and the two ranges below work by offset, so the engine's codes for A to Z, Alpha0 to
    // Alpha9 and F1 to F12 must stay consecutive. SDLK_c, for instance, gives A plus 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKQUOTE:
            return KeyCode::Backquote;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

void InputMapper::Apply(const SDL_Event& event, bool pointerCaptured, AppRequests& requests) {
    switch (event.type) {
        case SDL_QUIT:
            requests.quit = true;
            break;
        case SDL_WINDOWEVENT:
            ApplyWindowEvent(event.window, requests);
            break;
        case SDL_MOUSEMOTION:
            // Movement passes even while the pointer is captured; only presses and the wheel are
            // held back.
            input_.SetMousePosition(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Engine::MouseButton button;
            if (!MapButton(event.button.button, button)) break;
            // The position is updated before the button, so the press or release counts where it
            // happened even if no motion event came first.
            input_.SetMousePosition(ToScreen(event.button.x, event.button.y));
            if (event.type == SDL_MOUSEBUTTONUP)
                input_.ReleaseMouse(button);
            else if (!pointerCaptured)
                input_.PressMouse(button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (pointerCaptured) break;
            // SDL negates the wheel values when the system scrolls in the flipped direction; this
            // undoes it.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.AddScroll(static_cast<float>(event.wheel.y) * flip);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            // Repeats of a held key are left out, or holding F11 would switch fullscreen back and
            // forth. The engine's input below still receives them as presses.
            const bool isPress = event.type == SDL_KEYDOWN && event.key.repeat == 0;
            if (isPress && key == SDLK_F11) requests.toggleFullscreen = true;
            if (isPress && (key == SDLK_p || key == SDLK_PAUSE)) requests.togglePause = true;
            if (isPress && key == SDLK_m) requests.toggleMute = true;
            const Engine::KeyCode mapped = MapKey(key);
            // The request flags are set before this point, so the Pause key works although it has
            // no engine key code. P, M and F11 do have one and reach the engine as well.
            if (mapped == Engine::KeyCode::None) break;
            if (event.type == SDL_KEYDOWN)
                input_.PressKey(mapped);
            else
                input_.ReleaseKey(mapped);
            break;
        }
        default:
            break;
    }
}

// Minimising and focus are tracked apart, so a window restored without focus still counts as
// paused until focus returns.
void InputMapper::ApplyWindowEvent(const SDL_WindowEvent& event, AppRequests& requests) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            requests.quit = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so that ends the minimised state too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        default:
            break;
    }
}

}  // namespace Frontend
