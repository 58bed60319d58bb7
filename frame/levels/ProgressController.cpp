#include "frame/levels/ProgressController.h"

#include <limits>

namespace MainProject {

ProgressController::ProgressController() : currentLevelIndex(CURRENT_LEVEL_INDEX_KEY, 0) {}

void ProgressController::IncreaseCurrentLevelIndex() {
    // A count at the int maximum (only a damaged or edited store gets there) stays there.
    const int count = currentLevelIndex.Value();
    currentLevelIndex.SetValue(count < std::numeric_limits<int>::max() ? count + 1 : count);
}

void ProgressController::SetCurrentLevelIndex(int value) {
    currentLevelIndex.SetValue(value);
}

}  // namespace MainProject
