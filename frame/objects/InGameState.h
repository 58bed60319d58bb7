#pragma once

namespace MainProject {

/// The phase of the level; data refers to it by number.
enum class InGameState {
    Prepare = 0,
    InGame = 10,
    LevelFinished = 20,
    CutScene = 30,
};

}  // namespace MainProject
