#pragma once

namespace Engine {

class RectTransform;

/// Runs the size fitters and layout groups of an interface tree: first every width from the top down,
/// then every height. Inactive objects are left alone.
class LayoutRebuilder {
public:
    /// Lays out `root` and everything below it now (to read a size the layout gives this frame).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Lays out every enabled root canvas; runs each frame before drawing.
    static void RebuildAll();
};

}  // namespace Engine
