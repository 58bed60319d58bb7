#pragma once

namespace Shared {

/// The level HUD's window that says no advertisement is ready.
struct NoAdsWindow {
    /// Nothing outside a level.
    static void Show();
};

}  // namespace Shared
