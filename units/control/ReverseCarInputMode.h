#pragma once

namespace MainProject {

/// How the player's stick picks drive or reverse.
enum class ReverseCarInputMode {
    Always = 0,       ///< chosen again every frame while the stick is held
    OnStartMove = 1,  ///< chosen only while the car is in neutral, when the player starts to move
};

}  // namespace MainProject
