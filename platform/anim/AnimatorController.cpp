/*
 * Turns the authored data of a controller into the index-based graph that animators run, on the
 * first call of `Graph()`, and keeps the result in the asset. Parameters are converted first, then
 * each layer with its states and transitions, because transitions are resolved against the
 * finished parameter list. A bad entry costs one error line and is dropped or replaced by a usable
 * value, so a caller gets a graph even from faulty data. Lookups go by name hash, and the first
 * match counts.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(AnimatorController);

int AnimatorHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast to an unsigned byte matters where `char` is signed: byte 0xE9 would otherwise
        // be extended to 0xFFFFFFE9 and change the upper bits of the hash.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    // The result covers the whole `int` range, so a negative hash is as valid as a positive one
    // and the sign can't mark a missing name.
    return static_cast<int>(hash);
}

namespace AnimatorGraph {

// Linear search that stops at the first match, so of two states with the same hash only the
// earlier can be found by it.
int Layer::StateIndex(int hash) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Controller::ParameterIndex(int hash) const {
    for (size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace AnimatorGraph

namespace {

using namespace AnimatorGraph;

// Exact, case-sensitive lookup. On a miss `out` keeps its old value, so callers must test the
// result before they use it.
template <class E, size_t N>
bool ByName(const std::pair<const char*, E> (&names)[N], const std::string& name, E& out) {
    for (const auto& [text, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

const std::pair<const char*, AnimatorParameterKind> KINDS[] = {
    {"Float", AnimatorParameterKind::Float},
    {"Int", AnimatorParameterKind::Int},
    {"Bool", AnimatorParameterKind::Bool},
    {"Trigger", AnimatorParameterKind::Trigger},
};

const std::pair<const char*, AnimatorConditionMode> MODES[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEquals", AnimatorConditionMode::NotEquals},
};

// Equality is for ints alone: a float parameter takes only Greater and Less, and bools and
// triggers take only If and IfNot.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterKind kind) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return kind == AnimatorParameterKind::Bool || kind == AnimatorParameterKind::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return kind == AnimatorParameterKind::Float || kind == AnimatorParameterKind::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEquals:
            return kind == AnimatorParameterKind::Int;
    }
    return false;
}

class GraphBuilder {
public:
    explicit GraphBuilder(const std::string& path) : where("[Animator] " + path + ": ") {}

    void Error(const std::string& message) const { Log::Error(where + message); }

    // NaN fails the comparison too, so it also ends up as 0.
    float NotNegative(float value, const std::string& what) const {
        if (value >= 0) {
            return value;
        }
        Error(what + " is negative, read as 0");
        return 0;
    }

    void AddParameters(const std::vector<AnimatorParameterData>& authored, Controller& out) const {
        for (const AnimatorParameterData& data : authored) {
            Parameter parameter;
            parameter.Name = data.Name;
            parameter.Hash = AnimatorHash(data.Name);
            // The kind is checked before the duplicate test, so an entry with an unknown kind
            // doesn't block a later valid one of the same name.
            if (!ByName(KINDS, data.Kind, parameter.Kind)) {
                Error("the parameter '" + data.Name + "' has the unknown kind '" + data.Kind +
                      "' (Float, Int, Bool or Trigger) and is left out");
                continue;
            }
            if (out.ParameterIndex(parameter.Hash) >= 0) {
                Error("the parameter '" + data.Name + "' is declared twice; the second is left out");
                continue;
            }
            // Number and flag are both filled whatever the kind: `true` on a Float gives 1, and
            // 0.5 on a Bool gives true. An absent default leaves 0 and false without an error.
            if (data.Default.is_number()) {
                parameter.DefaultNumber = data.Default.get<float>();
                parameter.DefaultFlag = parameter.DefaultNumber != 0;
            } else if (data.Default.is_boolean()) {
                parameter.DefaultFlag = data.Default.get<bool>();
                parameter.DefaultNumber = parameter.DefaultFlag ? 1.0f : 0.0f;
            } else if (!data.Default.is_null()) {
                Error("the default of '" + data.Name + "' is neither a number nor true/false, read as 0");
            }
            // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
            if (parameter.Kind == AnimatorParameterKind::Int) {
                parameter.DefaultNumber = static_cast<float>(static_cast<int>(parameter.DefaultNumber));
            }
            out.Parameters.push_back(parameter);
        }
    }

    /// False (after one error line) when the transition cannot be used.
    bool Resolve(const AnimatorTransitionData& data, const std::string& from, const AnimatorLayerData& layer,
                 const Controller& controller, bool fromAnyState, Transition& out) const {
        // `layer` is the authored layer, not the one being built, so a transition may lead to a
        // state further down the list. When this returns false, `out` may be half filled and must
        // be thrown away.
        const std::string which =
            "the transition from '" + from + "' to '" + data.To + "' in layer '" + layer.Name + "'";
        out.To = -1;
        // The index found here is used in the built layer as well. That works only because
        // `AddLayer` keeps every authored state, in the same order.
        for (size_t i = 0; i < layer.States.size() && out.To < 0; ++i) {
            out.To = layer.States[i].Name == data.To ? static_cast<int>(i) : -1;
        }
        if (out.To < 0) {
            Error(which + " leads to an unknown state and is left out");
            return false;
        }
        // One bad condition drops the whole transition. As all conditions must hold, skipping just
        // the bad one would let the transition be taken too easily.
        for (const AnimatorConditionData& condition : data.Conditions) {
            Condition resolved;
            resolved.Parameter = controller.ParameterIndex(AnimatorHash(condition.Parameter));
            resolved.Threshold = condition.Threshold;
            if (resolved.Parameter < 0) {
                Error(which + " tests the unknown parameter '" + condition.Parameter + "' and is left out");
                return false;
            }
            const AnimatorParameterKind kind =
                controller.Parameters[static_cast<size_t>(resolved.Parameter)].Kind;
            // `ByName` has to come first, as `ModeFits` reads the mode it writes.
            if (!ByName(MODES, condition.Mode, resolved.Mode) || !ModeFits(resolved.Mode, kind)) {
                Error(which + " tests '" + condition.Parameter + "' with the mode '" + condition.Mode +
                      "', which does not fit its kind, and is left out");
                return false;
            }
            out.Conditions.push_back(resolved);
        }
        // An exit time alone is enough for a state's own transition but not for one from any
        // state, where line by line below the exit time is discarded.
        if (data.Conditions.empty() && (fromAnyState || !data.HasExitTime)) {
            // It would be taken again at every chance.
            Error(which + (fromAnyState ? " has no conditions" : " has neither conditions nor an exit time") +
                  " and is left out");
            return false;
        }
        out.HasExitTime = data.HasExitTime && !fromAnyState;
        out.ExitTime = NotNegative(data.ExitTime, which + ": the exit time");
        out.Duration = NotNegative(data.Duration, which + ": the duration");
        out.CanTransitionToSelf = data.CanTransitionToSelf;
        return true;
    }

    void AddLayer(const AnimatorLayerData& data, Controller& out) const {
        Layer layer;
        layer.Name = data.Name;
        layer.Weight = std::clamp(data.Weight, 0.0f, 1.0f);
        for (const AnimatorStateData& stateData : data.States) {
            State state;
            state.Name = stateData.Name;
            state.Hash = AnimatorHash(stateData.Name);
            // The duplicate is reported but still added: leaving it out would shift the states
            // after it, and the indices stored in transitions would point at the wrong ones.
            if (layer.StateIndex(state.Hash) >= 0) {
                Error("the state '" + state.Name + "' appears twice in layer '" + data.Name +
                      "'; the first one plays");
            }
            state.Clip = stateData.Clip;
            state.Speed = NotNegative(stateData.Speed, "the speed of '" + state.Name + "'");
            state.Loop = stateData.Loop;
            for (const AnimatorTransitionData& transition : stateData.Transitions) {
                Transition resolved;
                if (Resolve(transition, stateData.Name, data, out, false, resolved)) {
                    state.Transitions.push_back(std::move(resolved));
                }
            }
            // `out` is shared by all layers, so a clip used in two of them is still listed once.
            // States without a clip add nothing.
            if (state.Clip != nullptr &&
                std::find(out.Clips.begin(), out.Clips.end(), state.Clip) == out.Clips.end()) {
                out.Clips.push_back(state.Clip);
            }
            layer.States.push_back(std::move(state));
        }
        for (const AnimatorTransitionData& transition : data.AnyState) {
            Transition resolved;
            if (Resolve(transition, "any state", data, out, true, resolved)) {
                layer.AnyState.push_back(std::move(resolved));
            }
        }
        // A layer without states is still added with its default state at -1, which keeps layer
        // indices equal to the authored order. Code that runs layers has to allow for that -1.
        if (layer.States.empty()) {
            Error("layer '" + data.Name + "' has no states");
        } else if (data.DefaultState.empty()) {
            layer.DefaultState = 0;
        } else {
            layer.DefaultState = layer.StateIndex(AnimatorHash(data.DefaultState));
            if (layer.DefaultState < 0) {
                Error("layer '" + data.Name + "' starts in the unknown state '" + data.DefaultState +
                      "'; it starts in its first state");
                layer.DefaultState = 0;
            }
        }
        out.Layers.push_back(std::move(layer));
    }

private:
    std::string where;
};

}  // namespace

// The graph is built once and not rebuilt, so later changes to `Parameters` or `Layers` don't
// reach it, and its error lines aren't repeated. The reference belongs to the asset and must not
// outlive it.
const AnimatorGraph::Controller& AnimatorController::Graph() const {
    if (graph) {
        return *graph;
    }
    graph = std::make_unique<AnimatorGraph::Controller>();
    const GraphBuilder builder(Path());
    // Must run before the layers: with an empty parameter list, every transition that has
    // conditions would be left out as testing an unknown parameter.
    builder.AddParameters(Parameters, *graph);
    for (const AnimatorLayerData& layer : Layers) {
        builder.AddLayer(layer, *graph);
    }
    if (graph->Layers.empty()) {
        builder.Error("the controller has no layers");
    }
    return *graph;
}

}  // namespace Engine
