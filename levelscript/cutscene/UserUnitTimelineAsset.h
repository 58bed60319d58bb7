#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/cutscene/PlayableBehaviour.h"
#include "units/control/UserInputController.h"

namespace MainProject {

/// Track kind of the clips that take the stick away from the player; needs no binding.
inline constexpr const char* USER_UNIT_TIMELINE_TRACK = "UserUnitTimelineTrack";

/// The running part of a player clip: while its clip plays the level's stick input is off, and on again
/// when the clip pauses or ends (also when the level changed in between: the former level's input
/// gets its stick back).
class UserUnitTimelineBehaviour : public Engine::PlayableBehaviour {
public:
    bool DisableMoveInput = true;

    void ProcessFrame(Engine::SceneObject* bound, float localTime, const Engine::FrameInfo& info) override;
    void OnBehaviourPause(const Engine::FrameInfo& info) override;
    void OnPlayableDestroy() override;

private:
    void GiveBack();

    // The level context acted on, remembered by its stick input: a context is replaced, never reused,
    // and its service goes with it.
    Engine::Ref<UserInputController> inGameContext;
};

/// A player clip as authored.
class UserUnitTimelineAsset : public Engine::PlayableAsset {
public:
    bool disableMoveInput = true;  ///< the stick moves nothing during the clip

    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour() const override;

    template <class V>
    void VisitFields(V& visit) {
        visit("disableMoveInput", disableMoveInput);
    }
};

}  // namespace MainProject
