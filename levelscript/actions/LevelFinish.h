#pragma once

namespace MainProject {

/// The stage actions' way to the level's finish service, whatever its kind.
struct LevelFinish {
    /// Finishes the level through its finish service; the service ignores every call after the first.
    static void FinishGame();
};

}  // namespace MainProject
