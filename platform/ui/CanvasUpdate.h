#pragma once

namespace Engine {

/// The interface's per-frame work: in the pointer pass (before the frame-update hooks) the canvases are
/// placed over the current screen and the pointers routed; before drawing the layouts are rebuilt and the
/// canvases placed again. The window calls `PrepareForDrawing` before it draws the canvases (running it
/// twice in a frame is harmless).
class CanvasUpdate {
public:
    static void Install();
    static void Reset();

    /// Places every root canvas and the rectangles below it (screen size, scale, moved transforms).
    static void PlaceCanvases();
    /// Rebuilds every layout, then places the canvases.
    static void PrepareForDrawing();
};

}  // namespace Engine
