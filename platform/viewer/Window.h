#pragma once

#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Townhold";
};

/// The game's one window with its OpenGL 3.3 core context and Dear ImGui. Everything that draws runs on
/// the main thread between `BeginFrame` and `Present`.
class Window {
public:
    /// False with a reason when no display or no OpenGL context can be had.
    static bool Open(const WindowOptions& options, std::string& error);
    static void Close();
    static bool IsOpen();

    /// Handles the window's events (input, resize, close); false once the player asked to quit.
    static bool PollEvents();
    /// Starts the interface frame of Dear ImGui.
    static void BeginInterfaceFrame();
    /// Draws Dear ImGui's lists over the frame.
    static void RenderInterface();
    /// Shows the finished frame.
    static void Swap();

    static int DrawableWidth();
    static int DrawableHeight();
    static SDL_Window* Handle();
};

}  // namespace Engine
