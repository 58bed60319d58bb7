#include "frame/levels/ProgressController.h"

namespace MainProject {

ProgressController::ProgressController() : currentLevelIndex(CURRENT_LEVEL_INDEX_KEY, 0) {}

void ProgressController::IncreaseCurrentLevelIndex() {
    currentLevelIndex.SetValue(currentLevelIndex.Value() + 1);
}

void ProgressController::SetCurrentLevelIndex(int value) {
    currentLevelIndex.SetValue(value);
}

}  // namespace MainProject
