/*
 * Opens an SDL window with an OpenGL 3.3 core context and sets up Dear ImGui on top of it. Open
 * goes through SDL, window, context and ImGui in that order and records each step in a member, so
 * the destructor can undo just what was reached, after a failed Open too. The other methods work
 * on window_ directly and so count on an Open that succeeded. BeginGui and EndGui bracket the GUI
 * part of a frame, both in drawable pixels, before the buffers are swapped.
 */
#include "app/frontend/window.h"

#include <string_view>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/frontend/gl_api.h"

namespace Frontend {
namespace {

// A window kept from an earlier run may lie where no display is any more.
bool IsOnADisplay(glm::ivec2 position, glm::ivec2 size) {
    const SDL_Rect window{position.x, position.y, size.x, size.y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        // Any overlap counts, so a window that is mostly off the edge keeps its place: at x 1900
        // on a display 1920 wide, 20 columns are enough. A display whose bounds cannot be read is
        // passed over.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&bounds, &window))
            return true;
    }
    return false;
}

}  // namespace

Window::~Window() {
    // Undone in the reverse order of Open: the ImGui backends still need the GL context and the
    // window, and the context goes before the window it was made for.
    if (imguiStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

std::optional<std::string> Window::Open(const WindowDef& def) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return std::string("no display to open a window on (") + SDL_GetError() + ")";
    }
    sdlStarted_ = true;
    // SDL falls back on drivers that show nothing; a player asking for a window gets none then,
    // unless the driver was asked for by name (SDL_VIDEODRIVER).
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // The variable's whole text is compared: with "dummy" asked for and "dummy" found, Open goes
    // on; with nothing asked for and "offscreen" found, it ends here.
    if ((driver == "offscreen" || driver == "dummy") && (!requested || driver != requested)) {
        return "no display to open a window on (SDL found only its \"" + std::string(driver) +
               "\" video driver)";
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
    const bool isPlaced = def.position && IsOnADisplay(*def.position, {def.width, def.height});
    const int x = isPlaced ? def.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = isPlaced ? def.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow("Siegeworks", x, y, def.width, def.height, flags);
    if (!window_) return std::string("cannot open a window (") + SDL_GetError() + ")";
    SDL_SetWindowMinimumSize(window_, 180, 320);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        return std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    }
    SDL_GL_MakeCurrent(window_, context_);
    // vsync_ holds what the driver granted, not what was asked for: a refused interval leaves it
    // false and the interval is set to 0.
    vsync_ = def.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imguiStarted_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the window's layout is kept between runs
    io.LogFilename = nullptr;
    fonts_.Load(*io.Fonts);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    return std::nullopt;
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Both failures end in 0, the value SDL itself reports for a rate it does not know.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Window::IsMinimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

WindowPlace Window::Place() const {
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.position.x, &place.position.y);
    SDL_GetWindowSize(window_, &place.size.x, &place.size.y);
    // The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so this test is true for
    // either kind of full screen.
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return place;
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::BeginGui() {
    ImGui_ImplOpenGL3_NewFrame();
    // The SDL backend sets DisplaySize in window units, so it has to run before the values below
    // replace them, and ImGui::NewFrame after.
    ImGui_ImplSDL2_NewFrame();
    // Draw in drawable pixels, the units of the engine's screen.
    ImGuiIO& io = ImGui::GetIO();
    const glm::ivec2 drawable = DrawableSize();
    const glm::ivec2 size = Size();
    // A window without area would divide by zero. Otherwise, 1080 drawable pixels over a width of
    // 540 give a scale of 2, and a mouse at x 100 moves to 200.
    if (size.x > 0 && size.y > 0) {
        const ImVec2 scale{static_cast<float>(drawable.x) / static_cast<float>(size.x),
                           static_cast<float>(drawable.y) / static_cast<float>(size.y)};
        io.MousePos = {io.MousePos.x * scale.x, io.MousePos.y * scale.y};
    }
    io.DisplaySize = {static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
    // DisplaySize is in pixels already; any other scale here would enlarge the viewport and the
    // clip rectangles a second time.
    io.DisplayFramebufferScale = {1.0f, 1.0f};
    ImGui::NewFrame();
}

void Window::EndGui() {
    // GetDrawData is valid only after Render. Nothing is cleared here, so the GUI lands on top of
    // what the frame already holds.
    ImGui::Render();
    const glm::ivec2 drawable = DrawableSize();
    glViewport(0, 0, drawable.x, drawable.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Frontend
