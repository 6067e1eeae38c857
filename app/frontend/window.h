#pragma once
// The SDL window with its OpenGL 3.3 core context and the Dear ImGui layer on top of it.

#include <optional>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "app/frontend/fonts.h"
#include "app/frontend/window_place.h"

namespace Frontend {

struct WindowDef {
    int width = 540;  // portrait 9:16
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    // The top-left corner; none, or one on no display now, centres the window.
    std::optional<glm::ivec2> position;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // On failure, a message for the player: no display, or no OpenGL 3.3.
    std::optional<std::string> Open(const WindowDef& def);

    glm::ivec2 Size() const;          // SDL's window units
    glm::ivec2 DrawableSize() const;  // pixels
    bool HasVsync() const { return vsync_; }
    int RefreshRate() const;  // of the window's display, Hz; 0 when unknown
    bool IsMinimized() const;
    WindowPlace Place() const;  // where it is now, its size in SDL's units
    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(window_); }
    SDL_Window* Get() const { return window_; }
    const Fonts& GetFonts() const { return fonts_; }

    // ImGui frame: call before any ImGui drawing; DisplaySize becomes the drawable size.
    void BeginGui();
    void EndGui();  // renders ImGui's draw data over the frame

private:
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imguiStarted_ = false;
    bool vsync_ = false;
    Fonts fonts_;
};

}  // namespace Frontend
