#pragma once

#include "frame/values/StoredIntValue.h"

namespace MainProject {

/// The number of levels the player has completed over all time. It only ever grows, and it is not an
/// index into the level sequence: the sequence takes it modulo its length.
class ProgressController {
public:
    static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "PP_CLDNX";

    /// Reads the stored count at once (0 on a first start).
    ProgressController();

    /// Levels completed, >= 0 unless set otherwise.
    int CurrentLevelIndex() const { return currentLevelIndex.Value(); }
    /// Stores the count plus one, saturating at the int maximum; on disk at once.
    void IncreaseCurrentLevelIndex();
    void SetCurrentLevelIndex(int value);
    /// Progress takes nothing from the remote settings.
    void OnTavrelKitInitialized() {}

private:
    Shared::StoredIntValue currentLevelIndex;
};

}  // namespace MainProject
