#pragma once

#include "platform/core/math/Geometry.h"

namespace Engine {

/// What the game knows about the display it draws to. The window layer fills it in; headless runs and
/// tests keep the defaults (a 1280x720 desktop screen at 96 dpi) or set their own.
class Screen {
public:
    /// Size of the drawable area in pixels.
    static int Width();
    static int Height();
    /// Ignored with an error line unless both sides are at least one pixel.
    static void SetSize(int width, int height);

    /// The part of the screen not covered by notches or rounded corners, in pixels with the origin at the
    /// bottom-left. Follows the whole screen until `SetSafeArea` is called.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    /// Back to following the whole screen.
    static void ResetSafeArea();

    static bool IsMobilePlatform();
    static void SetMobilePlatform(bool mobile);

    /// Pixels per inch.
    static float Dpi();
    /// Ignored with an error line unless positive.
    static void SetDpi(float dpi);

    /// Back to the defaults of a headless run.
    static void Reset();
};

}  // namespace Engine
