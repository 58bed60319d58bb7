#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/Json.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// The number animators know a parameter or state name by (FNV-1a of its bytes).
int AnimatorHash(std::string_view name);

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameterData {
    std::string Name;            ///< unique within the controller
    std::string Kind = "Float";  ///< "Float", "Int", "Bool" or "Trigger"
    Json Default;                ///< number, or true/false; absent: 0 / false

    template <class V>
    void VisitFields(V& visit) {
        visit("name", Name);
        visit("kind", Kind);
        visit("default", Default);
    }
};

struct AnimatorConditionData {
    std::string Parameter;  ///< a parameter name of the controller
    std::string Mode =
        "If";  ///< "If", "IfNot" (bool, trigger); "Greater", "Less" (float, int); "Equals", "NotEquals" (int)
    float Threshold = 0;  ///< what Greater, Less, Equals and NotEquals compare with

    template <class V>
    void VisitFields(V& visit) {
        visit("parameter", Parameter);
        visit("mode", Mode);
        visit("threshold", Threshold);
    }
};

struct AnimatorTransitionData {
    std::string To;                                 ///< a state name of the same layer
    std::vector<AnimatorConditionData> Conditions;  ///< all must hold
    bool HasExitTime = false;  ///< also wait for the state's normalised time to reach `ExitTime`
    float ExitTime = 1;        ///< normalised state time, >= 0; below 1 it comes round again in every loop
    float Duration = 0;        ///< crossfade, seconds of the animator's time, >= 0; 0 switches at once
    bool CanTransitionToSelf = true;  ///< "any state" transitions only: may restart the state already playing

    template <class V>
    void VisitFields(V& visit) {
        visit("to", To);
        visit("conditions", Conditions);
        visit("hasExitTime", HasExitTime);
        visit("exitTime", ExitTime);
        visit("duration", Duration);
        visit("canTransitionToSelf", CanTransitionToSelf);
    }
};

struct AnimatorStateData {
    std::string Name;                                 ///< unique within the layer
    const AnimationClip* Clip = nullptr;              ///< null: an empty state lasting one second
    float Speed = 1;                                  ///< clip seconds per animator second, >= 0
    std::optional<bool> Loop;                         ///< absent: the clip's own setting
    std::vector<AnimatorTransitionData> Transitions;  ///< tried in order

    template <class V>
    void VisitFields(V& visit) {
        visit("name", Name);
        visit("clip", Clip);
        visit("speed", Speed);
        visit("loop", Loop);
        visit("transitions", Transitions);
    }
};

struct AnimatorLayerData {
    std::string Name;                       ///< what `Animator::GetLayerIndex` finds it by
    float Weight = 1;                       ///< default weight, 0..1; the first layer always counts fully
    std::string DefaultState;               ///< "": the first state
    std::vector<AnimatorStateData> States;  ///< at least one
    std::vector<AnimatorTransitionData>
        AnyState;  ///< tried before the playing state's own, without exit times

    template <class V>
    void VisitFields(V& visit) {
        visit("name", Name);
        visit("weight", Weight);
        visit("defaultState", DefaultState);
        visit("states", States);
        visit("anyState", AnyState);
    }
};

/// The checked form of a controller that animators run: names resolved to indices, bad entries left out.
namespace AnimatorGraph {

struct Parameter {
    std::string Name;
    int Hash = 0;  ///< `AnimatorHash(Name)`
    AnimatorParameterKind Kind = AnimatorParameterKind::Float;
    float DefaultNumber = 0;   ///< floats and ints
    bool DefaultFlag = false;  ///< bools (triggers start unset)
};

struct Condition {
    int Parameter = 0;                                       ///< index into the parameters
    AnimatorConditionMode Mode = AnimatorConditionMode::If;  ///< fits the parameter's kind
    float Threshold = 0;                                     ///< compared with floats and ints
};

struct Transition {
    int To = 0;                         ///< index into the layer's states
    std::vector<Condition> Conditions;  ///< all must hold; never empty for an "any state" transition
    bool HasExitTime = false;           ///< always false for an "any state" transition
    float ExitTime = 1;                 ///< normalised state time, >= 0
    float Duration = 0;                 ///< crossfade, seconds, >= 0
    bool CanTransitionToSelf = true;    ///< "any state" transitions only
};

struct State {
    std::string Name;
    int Hash = 0;                         ///< `AnimatorHash(Name)`
    const AnimationClip* Clip = nullptr;  ///< as authored; an animator may play an override instead
    float Speed = 1;                      ///< clip seconds per animator second, >= 0
    std::optional<bool> Loop;             ///< absent: the clip's own setting
    std::vector<Transition> Transitions;  ///< tried in order
};

struct Layer {
    std::string Name;
    float Weight = 1;       ///< default weight, 0..1
    int DefaultState = -1;  ///< -1 only for a layer without states
    std::vector<State> States;
    std::vector<Transition> AnyState;

    int StateIndex(int hash) const;
};

struct Controller {
    std::vector<Parameter> Parameters;
    std::vector<Layer> Layers;
    std::vector<const AnimationClip*> Clips;  ///< every clip the states name, once each, in state order

    int ParameterIndex(int hash) const;
};

}  // namespace AnimatorGraph

/// A state machine (JSON asset): parameters, and layers of states that play clips and move between each
/// other on parameter conditions and exit times.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameterData> Parameters;
    std::vector<AnimatorLayerData> Layers;

    template <class V>
    void VisitFields(V& visit) {
        visit("parameters", Parameters);
        visit("layers", Layers);
    }

    /// Built on first use; each fault in the data writes one error line then and is left out.
    const AnimatorGraph::Controller& Graph() const;

private:
    mutable std::unique_ptr<AnimatorGraph::Controller>
        graph;  // the asset stays read-only; this is a cache of it
};

}  // namespace Engine
