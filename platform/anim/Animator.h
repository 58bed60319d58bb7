#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;

enum class AnimatorUpdateMode {
    Normal = 0,        ///< game time: freezes at time scale 0
    UnscaledTime = 1,  ///< real time: goes on during a pause
};

/// What a layer is playing.
struct AnimatorStateInfo {
    int NameHash = 0;          ///< `Animator::StringToHash` of the state's name; 0 when nothing plays
    float NormalizedTime = 0;  ///< state time over clip length, >= 0; the whole part counts completed loops
    float Length = 0;   ///< seconds of the clip in effect (overrides applied); 1 for a state without clip
    float Speed = 1;    ///< the state's speed, clip seconds per animator second, >= 0
    bool Loop = false;  ///< whether the state loops its clip

    bool IsName(std::string_view name) const { return AnimatorHash(name) == NameHash; }
};

/// Plays an `AnimatorController` on its object: parameters drive transitions between states, states play
/// clips whose curves pose the object and its children and whose events call methods of the object's
/// components. Every enabled animator on an active object advances once per frame in the animation pass,
/// after the pose is set fires every event the frame's step passed (those exactly at its end included), in
/// time order across states and layers, and hands time left after an exit time to the next state. A clock
/// standing still (Normal at time scale 0, or `Speed` 0) takes no transition and fires nothing.
/// Disabling it, or switching its object off, puts it back in its default states with default parameters.
class Animator : public Component {
public:
    const AnimatorController* Controller = nullptr;  ///< the state machine played; null: the animator idles
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;  ///< which clock it follows
    float Speed = 1;  ///< multiplier of the time it advances by, >= 0 (0 holds it)

    template <class V>
    void VisitFields(V& visit) {
        visit("Controller", Controller);
        visit("UpdateMode", UpdateMode);
        visit("Speed", Speed);
    }

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Parameters, by name or hash. A name the controller lacks, or one of another kind, writes one error
    // line per animator and name; reads of it give 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);
    void SetInt(std::string_view name, int value);
    void SetInt(int hash, int value);
    int GetInt(std::string_view name);
    int GetInt(int hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    /// Also reads whether a trigger is set.
    bool GetBool(std::string_view name);
    bool GetBool(int hash);
    /// Stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);

    // Layers.
    int LayerCount();
    /// -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view name);
    float GetLayerWeight(int layer);
    /// Clamped to 0..1. The first layer always counts fully; the curves of a partly weighted layer blend
    /// from the pose already there, as nothing here keeps a rest pose.
    void SetLayerWeight(int layer, float weight);

    // States.
    /// Plays the state from `normalizedTime` (0: its start), cutting any transition; layer -1 is the first
    /// layer holding the state. An unknown state writes one error line and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, int stateHash);
    /// During a crossfade: the state being left.
    AnimatorStateInfo GetCurrentStateInfo(int layer);
    bool IsInTransition(int layer);

    // Clips.
    /// Every clip the controller's states name, once each, as authored (overrides do not change the list).
    std::vector<const AnimationClip*> Clips();
    /// Plays `clip` wherever the controller names a clip called `clipName`; null goes back to the authored
    /// clip. False when the controller has no clip of that name.
    bool SetOverride(std::string_view clipName, const AnimationClip* clip);
    /// The clip played in place of `authored` (itself without override).
    const AnimationClip* ClipInEffect(const AnimationClip* authored) const;

    // The aim solver of a rig: plain state the game sets and reads.
    void SetAimTarget(Transform* target);
    Transform* AimTarget() const;
    /// Clamped to 0..1.
    void SetAimWeight(float weight);
    float AimWeight() const { return aimWeight; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorPass;

    struct Playing {
        int state = -1;
        double time = 0;    // seconds into the clip, not wrapped; double so long loops stay exact
        bool fresh = true;  // not advanced since it began: events at its very start still fire
    };
    struct LayerRun {
        Playing current;
        Playing next;  // the state a crossfade leads to
        bool inTransition = false;
        double transitionElapsed = 0;
        double transitionDuration = 0;
        float weight = 1;
        uint32_t generation =
            0;  // changes when the layer is restarted, so pending events of the old run drop
    };
    struct Value {
        float number = 0;   // floats
        int whole = 0;      // ints
        bool flag = false;  // bools and triggers
    };
    struct PendingEvent {
        double at;  // seconds into the frame's step
        int layer;
        uint32_t generation;
        const AnimationClip* clip;
        const AnimationEvent* event;
    };
    struct ClipTiming {
        const AnimationClip* clip;
        double length;
        bool loop;
        float speed;
    };

    bool Bind();
    void ResetState();
    /// The parameter, or null after one error line per animator and parameter.
    Value* Find(int hash, std::string_view name, AnimatorParameterKind kind, bool reading);
    void PlayState(int hash, const std::string& label, int layer, float normalizedTime);
    bool ValidLayer(int layer);
    void ReportOnce(const std::string& key, const std::string& message);

    /// The animation pass: advances by `seconds` of its clock, poses, then fires the events passed.
    void Advance(float seconds);
    void AdvanceLayer(int layer, double step, std::vector<PendingEvent>& pending);
    void RunState(int layer, Playing& playing, double span, double at, std::vector<PendingEvent>& pending,
                  const double* exactEnd);
    const AnimatorGraph::Transition* ReadyTransition(int layer);
    const AnimatorGraph::Transition* NextExit(int layer, double& exitAt);
    bool ConditionsHold(const AnimatorGraph::Transition& transition) const;
    void Begin(int layer, const AnimatorGraph::Transition& transition);
    ClipTiming Timing(int layer, int state) const;
    void Pose();
    void PoseState(int layer, const Playing& playing, float weight,
                   std::vector<std::pair<Ref<SceneObject>, bool>>& switches);
    void Fire(std::vector<PendingEvent>& pending);

    const AnimatorController* bound = nullptr;
    const AnimatorGraph::Controller* graph = nullptr;
    std::vector<Value> parameters;
    std::vector<LayerRun> layers;
    std::vector<std::pair<const AnimationClip*, const AnimationClip*>> overrides;
    Ref<SceneObject> aimTarget;
    float aimWeight = 0;
    uint32_t restarts = 0;              // source of layer generations
    bool resetPending = true;           // back to the default states and parameters at the next use
    std::vector<std::string> reported;  // faults already written to the log by this animator
};

}  // namespace Engine
