#pragma once

#include <vector>

#include "levelscript/actions/NarrativeStageActionBase.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace MainProject {

namespace UnitPart {
class AnimationControllerBase;
}

/// Two frames after its stage starts, plays a custom clip on each listed animation (or stops the
/// custom clip where none is given): the wait lets the units of the stage settle into their animators.
class NarrativeActionCustomAnimation : public NarrativeStageActionBase {
public:
    struct AnimatedObject {
        Engine::Ref<UnitPart::AnimationControllerBase> Animation;
        const Engine::AnimationClip* Clip = nullptr;  ///< none: the custom clip stops
        bool Immediatelly = false;

        template <class V>
        void VisitFields(V& visit) {
            visit("Animation", Animation);
            visit("Clip", Clip);
            visit("Immediatelly", Immediatelly);
        }
    };

    template <class V>
    void VisitFields(V& visit) {
        visit("objects", objects);
    }

protected:
    void OnStartStage() override;

private:
    Engine::Routine PlayRoutine();

    std::vector<AnimatedObject> objects;
};

}  // namespace MainProject
