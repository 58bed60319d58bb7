#pragma once

#include <memory>

#include "platform/data/Reflected.h"

namespace Engine {

class SceneObject;

/// Whether a clip's behaviour is running: Playing while its clip is active in a playing director.
enum class PlayState {
    Paused = 0,
    Playing = 1,
};

/// What a behaviour learns with each call from the director.
struct FrameInfo {
    PlayState EffectivePlayState = PlayState::Playing;  ///< Paused in a pause call
    float DeltaTime = 0;                                ///< seconds the director advanced by this frame, >= 0
    float Weight = 1;                                   ///< 0..1; clips do not blend, so always 1
};

/// One behaviour per clip instance, made when the director builds its graph (on play) and destroyed when
/// the graph is torn down (on stop). Game clip kinds derive from it.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    /// Right after the graph is built.
    virtual void OnGraphStart() {}
    /// Right before the graph is torn down; `OnPlayableDestroy` follows.
    virtual void OnGraphStop() {}
    virtual void OnPlayableDestroy() {}
    /// The clip became active in a playing director (also after a resume).
    virtual void OnBehaviourPlay(const FrameInfo&) {}
    /// The clip stopped being active, or the director paused or stopped while it was.
    virtual void OnBehaviourPause(const FrameInfo&) {}
    /// Every frame the clip is active, with the track's bound object (may be null).
    /// `localTime` is seconds since the clip's start.
    virtual void ProcessFrame(SceneObject* bound, float localTime, const FrameInfo& info) {
        (void)bound;
        (void)localTime;
        (void)info;
    }
};

/// The authored part of a game clip: the "behaviour" object of a clip in a timeline file, made by its
/// registered type name. It makes the clip's behaviour and copies its options into it.
class PlayableAsset : public Reflected {
public:
    virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour() const = 0;
};

}  // namespace Engine
