#pragma once

#include <cstdint>

namespace Engine {

class Canvas;
class LayoutInputs;
class RectTransform;

/// The interface's per-frame work, at two points: in the pointer pass (before the frame-update hooks, so
/// touches hit current rectangles) and before drawing. At each, every root canvas whose tree changed since
/// it was last laid out (screen size, canvas settings, rectangles, hierarchy, activation, texts, layout
/// components) has its layouts rebuilt and its rectangles placed; a tree where nothing changed is left
/// alone. The window calls `PrepareForDrawing` before it draws the canvases (running it twice in a frame
/// is harmless).
class CanvasUpdate {
public:
    static void Install();
    static void Reset();

    /// Lays out the trees that changed; runs before the pointers are routed.
    static void PlaceCanvases();
    /// The same, before the canvases are drawn.
    static void PrepareForDrawing();
    /// How many canvas trees the frame's two points have laid out since the start (a benchmark counter).
    static uint64_t TreesLaidOut();

private:
    static void LayOutChangedTrees();
    /// Takes over positions given to rectangles from outside and writes down what the tree's layout
    /// depends on.
    static void AddTreeInputs(Canvas& canvas, LayoutInputs& inputs);
    static void AddRectInputs(RectTransform& rect, bool placedByGroup, LayoutInputs& inputs);
};

}  // namespace Engine
