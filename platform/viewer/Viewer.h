#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/viewer/Window.h"

namespace Engine {

/// The window's drawing: each frame's render phase clears the screen, draws the world from the main camera,
/// then whatever interface drawers are added (the canvas), then the F3 overlay.
class Viewer {
public:
    static bool Start(const WindowOptions& options, std::string& error);
    static void Stop();
    static bool IsRunning();

    /// Draws after the world, in the order added (the canvas adds itself here).
    static void AddInterfaceDrawer(std::function<void()> draw);

    /// Finishes the frame on screen; with a path, also writes the frame to that PNG first.
    static bool Present(const std::filesystem::path& screenshot = {});

    static void SetOverlayVisible(bool visible);
    static bool IsOverlayVisible();
};

}  // namespace Engine
