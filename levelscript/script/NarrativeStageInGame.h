#pragma once

#include "levelscript/script/NarrativeStage.h"

namespace MainProject {

/// A stage played by the player: the level phase is `InGame` while it runs.
class NarrativeStageInGame : public NarrativeStage {
protected:
    void StartStageImpl(const NarrativeStageStartOptions& options) override;
};

}  // namespace MainProject
