#pragma once

namespace Engine {

/// Draws the interface canvases over the world with Dear ImGui's background list: images as coloured or
/// textured quads (bars and pies for filled ones), raw images with their material's texture offset, and
/// texts. Canvases go by sorting order, and each one's graphics in hierarchy order.
class CanvasDrawer {
public:
    static void Draw();
};

}  // namespace Engine
