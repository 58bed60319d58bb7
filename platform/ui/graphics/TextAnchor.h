#pragma once

namespace Engine {

/// A corner, edge middle or centre of a box: where text sits in its rectangle and where a layout puts its
/// children. Numbered row by row from the top-left.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace Engine
