/*
 * Owns the SDL window, its OpenGL 3.3 core context and the Dear ImGui setup that draws into it.
 * Open builds these in order of dependence and Close undoes them. Between the two, a frame polls
 * events, begins the interface, renders it and swaps, in that order. Drawable size changes go to
 * Screen, from which the rest reads the size, and every event is passed on to both ImGui and the
 * input bridge.
 */
#include "platform/viewer/Window.h"

#define EGL_NO_X11
#include <GL/glew.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdlib>
#include <string>

#include "platform/core/Screen.h"
#include "platform/render/TextFonts.h"
#include "platform/viewer/InputBridge.h"
#include "platform/viewer/SystemAllocations.h"

namespace Engine {
namespace {

// A non-null window is what counts as open; Open, Close and IsOpen all test it.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quit = false;
};

WindowState& State() {
    static WindowState state;
    return state;
}

// Takes the size in pixels, not window units: on a display scaled by 2, a 1280 by 720 window can
// give 2560 by 1440. A zero size is ignored, so Screen keeps its last usable one.
void FollowDrawableSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(State().window, &width, &height);
    if (width > 0 && height > 0) {
        Screen::SetSize(width, height);
    }
}

}  // namespace

bool Window::Open(const WindowOptions& options, std::string& error) {
    WindowState& state = State();
    if (state.window != nullptr) {
        return true;
    }
    // Lives until the function returns, so driver allocations on each path out are covered too.
    const SystemAllocationsScope driverLoading;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display is available (") + SDL_GetError() + ")";
        return false;
    }
    // With no display SDL falls back to drawing nowhere; only a run that asked for that gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display is available";
        SDL_Quit();
        return false;
    }
    // These attributes only affect windows and contexts made afterwards, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // One finger is one touch: mouse events that SDL makes up from touches are dropped by the bridge.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (state.window == nullptr) {
        error = std::string("the window could not be made (") + SDL_GetError() + ")";
        SDL_Quit();
        return false;
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (state.context == nullptr) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_MakeCurrent(state.window, state.context);
    // Makes GLEW load functions even when the driver does not list their extensions in the old
    // way, which core profiles no longer support.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // Under EGL (no X server) GLEW reports "no GLX display" yet loads every function.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = "OpenGL functions could not be loaded";
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Keeps ImGui from saving window positions to an ini file in the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    TextFonts::Load();
    ImGui_ImplSDL2_InitForOpenGL(state.window, state.context);
    ImGui_ImplOpenGL3_Init("#version 330");
    // Clears a quit left from an earlier window; otherwise the first PollEvents after reopening
    // would report the end at once.
    state.quit = false;
    FollowDrawableSize();
    return true;
}

// The ImGui backends go first, as they free OpenGL objects and need the ImGui context. SDL_Quit
// ends every SDL subsystem, sound included, so an open sound device must be closed before this.
void Window::Close() {
    WindowState& state = State();
    if (state.window == nullptr) {
        return;
    }
    const SystemAllocationsScope driverClosing;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    TextFonts::Release();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(state.context);
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    state.context = nullptr;
    SDL_Quit();
}

bool Window::IsOpen() {
    return State().window != nullptr;
}

// Empties the whole event queue and returns false once a quit or Escape was seen. The flag stays
// set, so later calls return false as well until the window is opened again.
bool Window::PollEvents() {
    WindowState& state = State();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        switch (event.type) {
            case SDL_QUIT:
                state.quit = true;
                break;
            case SDL_WINDOWEVENT:
                // This event comes for resizes by the user and by the program alike, while
                // SDL_WINDOWEVENT_RESIZED leaves out the latter.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    FollowDrawableSize();
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    state.quit = true;
                }
                break;
            default:
                break;
        }
        // The breaks above leave only the switch, so the bridge also gets the Escape and quit
        // events.
        InputBridge::Feed(event);
    }
    return !state.quit;
}

void Window::BeginInterfaceFrame() {
    // The first call builds Dear ImGui's shaders and font texture in the driver.
    const SystemAllocationsScope driverPreparing;
    // The backends go before ImGui::NewFrame, which needs the display size and frame time that the
    // SDL one supplies.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Window::RenderInterface() {
    const SystemAllocationsScope driverDrawing;
    // Ends the interface frame and builds its draw lists, which the next call paints over what the
    // back buffer already holds.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::Swap() {
    const SystemAllocationsScope driverPresenting;
    SDL_GL_SwapWindow(State().window);
}

int Window::DrawableWidth() {
    return Screen::Width();
}
int Window::DrawableHeight() {
    return Screen::Height();
}
SDL_Window* Window::Handle() {
    return State().window;
}

}  // namespace Engine
