#pragma once

namespace Engine {

/// Whether an editor text box shows with a field, and as what. It has no effect when the game runs.
enum class HelpBoxMessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

/// A note for a field, shown by editing tools beside it.
struct HelpBoxAttribute {
    const char* text = "";
    HelpBoxMessageType messageType = HelpBoxMessageType::Info;
};

}  // namespace Engine
