#pragma once

namespace Engine {

class RectTransform;

/// Runs the size fitters and layout groups of an interface tree: first every width from the top down,
/// then every height. Inactive objects are left alone. The frame runs it on the interface trees that
/// changed (see `CanvasUpdate`).
class LayoutRebuilder {
public:
    /// Lays out `root` and everything below it now (to read a size the layout gives this frame).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
