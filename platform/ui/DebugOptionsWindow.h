#pragma once

namespace Engine {

/// The window's debug options console: F2 opens and closes it; each bound option shows its values as
/// a choice. Drawn by the window after the HUD.
class DebugOptionsWindow {
public:
    static constexpr const char* TITLE = "Debug options";

    /// Once per drawn frame, inside the interface frame.
    static void Draw();
    static bool IsOpen();
    static void SetOpen(bool open);
};

}  // namespace Engine
