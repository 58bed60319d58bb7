#pragma once

#include "levelscript/script/NarrativeStage.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class PlayableDirector;
}

namespace MainProject {

/// A stage that plays a cutscene and ends when it stops playing. Entered again after it ended, it
/// reopens for the length of its cutscene; completed from outside, it cuts the cutscene short.
class NarrativeStageCutscene : public NarrativeStage {
public:
    void CompleteStage() override;

    template <class V>
    void VisitFields(V& visit) {
        NarrativeStage::VisitFields(visit);
        visit("cutsceneTimeLine", cutsceneTimeLine);
    }

protected:
    void StartStageImpl(const NarrativeStageStartOptions& options) override;

private:
    Engine::Routine PlayRoutine();

    Engine::Ref<Engine::PlayableDirector> cutsceneTimeLine;
};

}  // namespace MainProject
