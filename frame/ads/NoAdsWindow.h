#pragma once

namespace Engine {
class Component;
}

namespace Shared {

/// The level HUD's window that says no advertisement is ready. The HUD lives above the frame, so the
/// level's HUD root hands itself over here when it initializes.
struct NoAdsWindow {
    /// Asks the HUD root that set the hook to show its window; nothing without a live one (outside a
    /// level, or once that HUD is destroyed).
    static void Show();
    /// Makes `hud` the one `Show` asks, through `show`; replaces an earlier HUD.
    static void SetHud(Engine::Component& hud, void (*show)(Engine::Component& hud));
};

}  // namespace Shared
