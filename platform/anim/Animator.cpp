/*
 * Plays a controller's graph on the component's object, once per frame. For each animator the pass
 * moves every layer through the step, changing states on the way and collecting the clip events it
 * passes; then it writes the pose, and last it fires the events, whose methods may change
 * anything. Calls on parameters, layers and states go through Bind first, which takes up a changed
 * Controller and carries out a pending reset. `parameters` and `layers` are built in the order of
 * the graph's own lists, so one index serves both.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(Animator);

namespace {

// Shorter clips play as this long and never loop, so normalised time and exit times stay finite.
constexpr double MINIMUM_LENGTH = 1e-3;  // seconds
// State changes of one layer in one frame; stops transitions that feed each other at zero duration.
constexpr int MAXIMUM_CHANGES = 8;
// Loops of one clip whose events a single frame fires; a tiny looping clip in a long step fires no more.
constexpr long long MAXIMUM_CYCLES = 1000;

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float:
            return "Float";
        case AnimatorParameterKind::Int:
            return "Int";
        case AnimatorParameterKind::Bool:
            return "Bool";
        case AnimatorParameterKind::Trigger:
            return "Trigger";
    }
    return "?";
}

// Calls by hash pass an empty name, and the message then shows the number instead.
std::string Label(int hash, std::string_view name) {
    return name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
}

}  // namespace

/// The animation pass: every enabled animator on an active object, once per frame, in the order enabled.
class AnimatorPass {
public:
    // A static inside the function exists from its first use, so the order in which components and
    // the facility start does not matter.
    static std::vector<Ref<Animator>>& Running() {
        static std::vector<Ref<Animator>> running;
        return running;
    }

    static void Run() {
        // A snapshot, since animation events may switch animators on or off; its buffer is kept.
        static std::vector<Ref<Animator>> snapshot;
        snapshot.assign(Running().begin(), Running().end());
        for (const Ref<Animator>& ref : snapshot) {
            Animator* animator = ref.Get();
            // Events of an animator earlier in the snapshot may have destroyed this one or
            // switched it off, so it is tested again just before its turn. One that was first
            // switched on during the pass is not in the snapshot and starts with the next frame.
            if (animator != nullptr && animator->IsActiveAndEnabled()) {
                animator->Advance(animator->UpdateMode == AnimatorUpdateMode::UnscaledTime
                                      ? Time::RealDeltaTime()
                                      : Time::DeltaTime());
            }
        }
    }

    static void Install() {
        FrameLoop::Phase(FramePhase::Animation).Subscribe(&Running(), [] { Run(); });
    }
    static void Reset() { Running().clear(); }
};

TOWNHOLD_ENGINE_FACILITY(Animation, &AnimatorPass::Install, &AnimatorPass::Reset);

void Animator::OnEnable() {
    std::vector<Ref<Animator>>& running = AnimatorPass::Running();
    // A second entry would advance the animator twice per frame.
    if (std::find(running.begin(), running.end(), this) == running.end()) {
        running.emplace_back(this);
    }
}

void Animator::OnDisable() {
    std::vector<Ref<Animator>>& running = AnimatorPass::Running();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    // Carried out at the next use rather than now: nothing plays meanwhile, teardown touches no asset, and
    // components switched on before this one in the same call may already set parameters.
    resetPending = true;
}

// Brings graph and run state in line with Controller and tells whether there is a graph to play.
// It may rebuild `parameters` and `layers`, so pointers and references into them must not be kept
// across a call.
bool Animator::Bind() {
    if (Controller != bound || (Controller != nullptr && graph == nullptr)) {
        bound = Controller;
        graph = Controller != nullptr ? &Controller->Graph() : nullptr;
        // Overrides are keyed by the clips of the old graph. A reset after a disable does not come
        // through here, so overrides outlast switching the animator off and on.
        overrides.clear();
        resetPending = true;
    }
    if (resetPending) {
        resetPending = false;
        ResetState();
    }
    return graph != nullptr;
}

// Puts parameters back to their defaults and starts each layer in its default state at time 0.
// Layer weights set at run time are lost too.
void Animator::ResetState() {
    parameters.clear();
    layers.clear();
    if (graph == nullptr) {
        return;
    }
    for (const AnimatorGraph::Parameter& parameter : graph->Parameters) {
        Value value;
        value.number = parameter.DefaultNumber;
        // The cast cuts off the fraction: a default of 2.7 starts an Int at 2.
        value.whole = static_cast<int>(parameter.DefaultNumber);
        // A trigger starts lowered, whatever default flag the data gives it.
        value.flag = parameter.Kind == AnimatorParameterKind::Bool && parameter.DefaultFlag;
        parameters.push_back(value);
    }
    for (const AnimatorGraph::Layer& layer : graph->Layers) {
        LayerRun run;
        run.current.state = layer.DefaultState;
        run.weight = layer.Weight;
        // A new generation marks events collected by the earlier run as stale, and Fire then skips
        // them.
        run.generation = ++restarts;
        layers.push_back(run);
    }
}

// Writes one line per key for this animator, so a faulty call repeated every frame does not flood
// the log. The key decides, not the message: a missing parameter and one of the wrong kind share
// the key of their hash.
void Animator::ReportOnce(const std::string& key, const std::string& message) {
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) {
        return;
    }
    reported.push_back(key);
    Log::Error("[Animator] '" + GetObject().Name() + "' " + message);
}

// ---- Parameters

Animator::Value* Animator::Find(int hash, std::string_view name, AnimatorParameterKind kind, bool reading) {
    if (!Bind()) {
        ReportOnce("controller", "has no controller");
        return nullptr;
    }
    const int index = graph->ParameterIndex(hash);
    if (index < 0) {
        ReportOnce("parameter " + std::to_string(hash), "has no parameter " + Label(hash, name));
        return nullptr;
    }
    const AnimatorParameterKind actual = graph->Parameters[static_cast<size_t>(index)].Kind;
    // GetBool may look at a trigger without lowering it, but SetBool on a trigger is refused as a
    // wrong kind.
    const bool readsTriggerAsBool =
        reading && kind == AnimatorParameterKind::Bool && actual == AnimatorParameterKind::Trigger;
    if (actual != kind && !readsTriggerAsBool) {
        ReportOnce("parameter " + std::to_string(hash), "has the parameter " + Label(hash, name) + " as a " +
                                                            KindName(actual) + ", not a " + KindName(kind));
        return nullptr;
    }
    return &parameters[static_cast<size_t>(index)];
}

// The name versions here and below hash the name on every call; callers that set a value each
// frame can keep the hash and pass that.
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Float, false))
        found->number = value;
}
void Animator::SetFloat(int hash, float value) {
    if (Value* found = Find(hash, {}, AnimatorParameterKind::Float, false))
        found->number = value;
}
// Getters are not const because Find binds, which may reset the run state first.
float Animator::GetFloat(std::string_view name) {
    const Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Float, true);
    return found != nullptr ? found->number : 0.0f;
}
float Animator::GetFloat(int hash) {
    const Value* found = Find(hash, {}, AnimatorParameterKind::Float, true);
    return found != nullptr ? found->number : 0.0f;
}
void Animator::SetInt(std::string_view name, int value) {
    if (Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Int, false))
        found->whole = value;
}
void Animator::SetInt(int hash, int value) {
    if (Value* found = Find(hash, {}, AnimatorParameterKind::Int, false))
        found->whole = value;
}
int Animator::GetInt(std::string_view name) {
    const Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Int, true);
    return found != nullptr ? found->whole : 0;
}
int Animator::GetInt(int hash) {
    const Value* found = Find(hash, {}, AnimatorParameterKind::Int, true);
    return found != nullptr ? found->whole : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Bool, false))
        found->flag = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Value* found = Find(hash, {}, AnimatorParameterKind::Bool, false))
        found->flag = value;
}
bool Animator::GetBool(std::string_view name) {
    const Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Bool, true);
    return found != nullptr && found->flag;
}
bool Animator::GetBool(int hash) {
    const Value* found = Find(hash, {}, AnimatorParameterKind::Bool, true);
    return found != nullptr && found->flag;
}
// A trigger stays raised until a transition with a condition on it begins, ResetTrigger lowers it
// or the animator resets. Raising it twice before then counts as once.
void Animator::SetTrigger(std::string_view name) {
    if (Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Trigger, false))
        found->flag = true;
}
void Animator::SetTrigger(int hash) {
    if (Value* found = Find(hash, {}, AnimatorParameterKind::Trigger, false))
        found->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* found = Find(AnimatorHash(name), name, AnimatorParameterKind::Trigger, false))
        found->flag = false;
}
void Animator::ResetTrigger(int hash) {
    if (Value* found = Find(hash, {}, AnimatorParameterKind::Trigger, false))
        found->flag = false;
}

// ---- Layers, states, clips, aim

bool Animator::ValidLayer(int layer) {
    if (!Bind()) {
        ReportOnce("controller", "has no controller");
        return false;
    }
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) {
        ReportOnce("layer " + std::to_string(layer), "has no layer " + std::to_string(layer));
        return false;
    }
    return true;
}

int Animator::LayerCount() {
    return Bind() ? static_cast<int>(layers.size()) : 0;
}

// Unlike the calls that take a layer index, this stays silent and answers -1 for an unknown name
// or no controller.
int Animator::GetLayerIndex(std::string_view name) {
    if (!Bind()) {
        return -1;
    }
    for (size_t i = 0; i < graph->Layers.size(); ++i) {
        if (graph->Layers[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    return ValidLayer(layer) ? layers[static_cast<size_t>(layer)].weight : 0.0f;
}

// Clamped to 0..1. Layer 0 keeps the value too, but Pose plays it at full weight regardless.
void Animator::SetLayerWeight(int layer, float weight) {
    if (ValidLayer(layer)) {
        layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    PlayState(AnimatorHash(state), "'" + std::string(state) + "'", layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, "with hash " + std::to_string(stateHash), layer, normalizedTime);
}

// Puts a layer into a state at once, without a blend. A negative layer searches all layers and
// takes the first that has the state. The pose follows with the next step that moves time.
void Animator::PlayState(int hash, const std::string& label, int layer, float normalizedTime) {
    if (!Bind()) {
        ReportOnce("controller", "has no controller");
        return;
    }
    const bool anyLayer = layer < 0;
    int state = -1;
    // An index past the last layer skips the loop and ends in the error below, as an unknown state
    // does.
    for (size_t i = anyLayer ? 0 : static_cast<size_t>(layer); i < graph->Layers.size() && state < 0; ++i) {
        state = graph->Layers[i].StateIndex(hash);
        layer = static_cast<int>(i);
        if (!anyLayer) {
            break;
        }
    }
    if (state < 0) {
        // Written on every failed call, not once as with ReportOnce.
        Log::Error("[Animator] '" + GetObject().Name() + "' has no state " + label +
                   (anyLayer ? "" : " in layer " + std::to_string(layer)));
        return;
    }
    LayerRun& run = layers[static_cast<size_t>(layer)];
    // Cuts short a running transition, so its target is not entered later.
    run.inTransition = false;
    run.next = Playing{};
    run.current.state = state;
    // Time is kept in clip seconds: 0.5 in a clip of 2 seconds starts at second 1. Negative values
    // start at 0.
    run.current.time = std::max(0.0f, normalizedTime) * Timing(layer, state).length;
    // Lets an event that lies exactly on the start time fire.
    run.current.fresh = true;
    // When an event's method calls Play, the events this layer had still to fire in the frame are
    // dropped.
    run.generation = ++restarts;
}

// A plain question: a bad layer or a missing controller gives false without an error line.
bool Animator::HasState(int layer, int stateHash) {
    return Bind() && layer >= 0 && static_cast<size_t>(layer) < graph->Layers.size() &&
           graph->Layers[static_cast<size_t>(layer)].StateIndex(stateHash) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    AnimatorStateInfo info;
    if (!ValidLayer(layer) || layers[static_cast<size_t>(layer)].current.state < 0) {
        return info;
    }
    // During a transition this is still the state being left.
    const Playing& playing = layers[static_cast<size_t>(layer)].current;
    const ClipTiming timing = Timing(layer, playing.state);
    info.NameHash = graph->Layers[static_cast<size_t>(layer)].States[static_cast<size_t>(playing.state)].Hash;
    // Time runs on over the loops, so 5 seconds into a clip of 2 gives 2.5: the third loop,
    // halfway through.
    info.NormalizedTime = static_cast<float>(playing.time / timing.length);
    info.Length = static_cast<float>(timing.length);
    info.Speed = timing.speed;
    info.Loop = timing.loop;
    return info;
}

bool Animator::IsInTransition(int layer) {
    return ValidLayer(layer) && layers[static_cast<size_t>(layer)].inTransition;
}

// The clips as authored in the graph, not their replacements; their names are what SetOverride
// looks for.
std::vector<const AnimationClip*> Animator::Clips() {
    return Bind() ? graph->Clips : std::vector<const AnimationClip*>{};
}

// Replaces every graph clip of that name and returns whether there was one. Null, or the authored
// clip itself, takes the override away. A state that is playing goes on at the same second in the
// new clip, as its time is not rescaled.
bool Animator::SetOverride(std::string_view clipName, const AnimationClip* clip) {
    if (!Bind()) {
        return false;
    }
    bool found = false;
    for (const AnimationClip* authored : graph->Clips) {
        if (authored->Name() != clipName) {
            continue;
        }
        found = true;
        // Removing the old entry first keeps at most one per authored clip, and ClipInEffect can
        // stop at the first match.
        std::erase_if(overrides, [authored](const auto& entry) { return entry.first == authored; });
        if (clip != nullptr && clip != authored) {
            overrides.emplace_back(authored, clip);
        }
    }
    return found;
}

const AnimationClip* Animator::ClipInEffect(const AnimationClip* authored) const {
    for (const auto& [original, replacement] : overrides) {
        if (original == authored) {
            return replacement;
        }
    }
    return authored;
}

void Animator::SetAimTarget(Transform* target) {
    // Keeps a reference to the object instead of a bare pointer to its transform, so AimTarget can
    // answer null once the object is gone.
    aimTarget = target != nullptr ? &target->GetObject() : nullptr;
}

Transform* Animator::AimTarget() const {
    SceneObject* object = aimTarget.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void Animator::SetAimWeight(float weight) {
    aimWeight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- The animation pass

Animator::ClipTiming Animator::Timing(int layer, int state) const {
    const AnimatorGraph::State& data =
        graph->Layers[static_cast<size_t>(layer)].States[static_cast<size_t>(state)];
    // A state without a clip counts as one second long, which gives its exit times a meaning.
    ClipTiming timing{ClipInEffect(data.Clip), 1.0, data.Loop.value_or(false), data.Speed};
    if (timing.clip != nullptr) {
        timing.length = timing.clip->Length;
        // The state's own loop setting, where it has one, goes before the clip's.
        timing.loop = data.Loop.value_or(timing.clip->Loop);
        if (timing.length < MINIMUM_LENGTH) {
            timing.length = MINIMUM_LENGTH;
            timing.loop = false;
        }
    }
    return timing;
}

// A step that does not move time also leaves the pose unwritten, so changes made to the transforms
// by others stay.
void Animator::Advance(float seconds) {
    if (!Bind()) {
        return;
    }
    const double step = static_cast<double>(seconds) * std::max(0.0f, Speed);
    // Written as a negation so that a step that is not a number stops here as well.
    if (!(step > 0)) {
        return;  // a frozen clock: no transitions, no events
    }
    // Borrowed: the events' methods may advance another animator from inside this one.
    ScratchList<PendingEvent> pending;
    for (size_t i = 0; i < layers.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), step, *pending);
    }
    // Before Fire, so that the methods called find the object in its new pose, and because they
    // may restart layers or reset the animator.
    Pose();
    Fire(*pending);
}

// Cuts the step at each state change, so the outcome depends little on the frame rate. A step of
// 0.5 with an exit after 0.2 and a transition of 0.1 plays 0.2 of the old state, 0.1 of both and
// 0.2 of the new one.
void Animator::AdvanceLayer(int index, double step, std::vector<PendingEvent>& pending) {
    LayerRun& run = layers[static_cast<size_t>(index)];
    if (run.current.state < 0) {
        return;
    }
    double used = 0;  // seconds of the step already played
    int changes = 0;
    while (true) {
        // No other transition is looked for until this one is complete; Play is the way to break
        // it off.
        if (run.inTransition) {
            const double left = run.transitionDuration - run.transitionElapsed;
            const bool completes = step - used >= left;
            const double span = completes ? left : step - used;
            // Both states run through the blend, so events of the one being left still count.
            RunState(index, run.current, span, used, pending, nullptr);
            RunState(index, run.next, span, used, pending, nullptr);
            used += span;
            run.transitionElapsed = completes ? run.transitionDuration : run.transitionElapsed + span;
            if (!completes) {
                break;
            }
            // The target keeps the time it played during the blend and does not start again at 0.
            run.current = run.next;
            run.next = Playing{};
            run.inTransition = false;
            continue;
        }
        // Past the limit the layer plays the rest of the step in the state it has reached, which
        // ends the loop.
        if (changes < MAXIMUM_CHANGES) {
            if (const AnimatorGraph::Transition* ready = ReadyTransition(index)) {
                Begin(index, *ready);
                ++changes;
                continue;
            }
        }
        double exitAt = 0;
        const AnimatorGraph::Transition* exit = changes < MAXIMUM_CHANGES ? NextExit(index, exitAt) : nullptr;
        double span = step - used;
        if (exit != nullptr) {
            const float speed = Timing(index, run.current.state).speed;
            // Seconds of the step until the exit: from 1.2 to an exit at 1.5 at speed 2 takes
            // 0.15. At speed 0 or below it is not reached.
            const double needed =
                speed > 0 ? (exitAt - run.current.time) / speed : std::numeric_limits<double>::infinity();
            if (needed <= span) {
                span = needed;
            } else {
                exit = nullptr;
            }
        }
        // Passing the exit point itself lands the time exactly on it; a rounded sum could fall
        // just short and miss an event placed there.
        RunState(index, run.current, span, used, pending, exit != nullptr ? &exitAt : nullptr);
        used += span;
        if (exit == nullptr) {
            break;
        }
        Begin(index, *exit);
        ++changes;
    }
}

// Moves one state on by `span` seconds and collects the events it passes. `at` is how much of the
// step was played before, which puts events of different states and layers on one time line.
void Animator::RunState(int layer, Playing& playing, double span, double at,
                        std::vector<PendingEvent>& pending, const double* exactEnd) {
    const ClipTiming timing = Timing(layer, playing.state);
    const double from = playing.time;
    const double to = exactEnd != nullptr ? *exactEnd : from + span * timing.speed;
    // The range is open at its start, so an event on the border of two steps fires once. A state
    // just entered includes its start, or an event at 0 would be missed.
    const bool inclusive = playing.fresh;
    playing.time = to;
    playing.fresh = false;
    // A state that stands still or runs backwards passes no events, except that a fresh one still
    // looks at its starting moment.
    if (timing.clip == nullptr || (to <= from && !inclusive)) {
        return;
    }
    const std::vector<AnimationEvent>& events = timing.clip->Playable().Events;
    const uint32_t generation = layers[static_cast<size_t>(layer)].generation;
    double last = at;
    const auto add = [&](double clipTime, const AnimationEvent& event) {
        if (!(inclusive ? clipTime >= from : clipTime > from) || clipTime > to) {
            return;
        }
        // Turns clip time into step time: with `at` 0.1, a start at 0.5 and speed 2, an event at
        // 0.9 falls at 0.1 + 0.4 / 2 = 0.3.
        double when = timing.speed > 0 ? at + (clipTime - from) / timing.speed : at;
        when = std::clamp(when, last, at + span);  // rounding must not reorder what the clip orders
        last = when;
        // The pointer leads into the clip's checked list, which stays in place because it is built
        // once.
        pending.push_back(PendingEvent{when, layer, generation, timing.clip, &event});
    };
    // Without a loop the time runs on past the end, where no event lies, so each fires at most
    // once per entry.
    if (!timing.loop) {
        for (const AnimationEvent& event : events) {
            add(event.Time, event);
        }
        return;
    }
    // Events repeat at cycle * length + Time. With length 2, an event at 0.5 and a move from 1.8
    // to 4.7, it fires at 2.5 and 4.5.
    const double length = timing.length;
    const long long lastCycle = static_cast<long long>(std::floor(to / length));
    // Starts one loop early, because an event at the clip's end falls on the start of the next
    // loop. What was already passed is sorted out by `add`.
    long long cycle = std::max(0LL, static_cast<long long>(std::floor(from / length)) - 1);
    // In a step over too many loops the earliest are given up and the latest kept.
    cycle = std::max(cycle, lastCycle - MAXIMUM_CYCLES);
    for (; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : events) {
            add(static_cast<double>(cycle) * length + event.Time, event);
        }
    }
}

// All conditions must hold; a transition without any is free to go.
bool Animator::ConditionsHold(const AnimatorGraph::Transition& transition) const {
    for (const AnimatorGraph::Condition& condition : transition.Conditions) {
        const Value& value = parameters[static_cast<size_t>(condition.Parameter)];
        // Int values live in their own field and are converted to float for the comparison; bools
        // and triggers are tested by flag.
        const bool whole =
            graph->Parameters[static_cast<size_t>(condition.Parameter)].Kind == AnimatorParameterKind::Int;
        const float number = whole ? static_cast<float>(value.whole) : value.number;
        bool holds = false;
        switch (condition.Mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.Threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.Threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = number != condition.Threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Finds a transition that may start at this very moment. Those from any state come before the
// state's own, and within a list the first that fits wins.
const AnimatorGraph::Transition* Animator::ReadyTransition(int index) {
    const LayerRun& run = layers[static_cast<size_t>(index)];
    const AnimatorGraph::Layer& layer = graph->Layers[static_cast<size_t>(index)];
    for (const AnimatorGraph::Transition& transition : layer.AnyState) {
        // Without this test a condition that stays true would enter the same state again and
        // again.
        if ((transition.CanTransitionToSelf || transition.To != run.current.state) &&
            ConditionsHold(transition)) {
            return &transition;
        }
    }
    const double length = Timing(index, run.current.state).length;
    for (const AnimatorGraph::Transition& transition :
         layer.States[static_cast<size_t>(run.current.state)].Transitions) {
        // An exit time of 1 or more, once passed, leaves the conditions alone to decide.
        const bool timeAllows = !transition.HasExitTime || (transition.ExitTime >= 1 &&
                                                            run.current.time >= transition.ExitTime * length);
        // With length 2 and an exit time of 1.5 this opens at second 3 and stays open. Exit times
        // below 1 are left to NextExit, since they come round in every loop.
        if (timeAllows && ConditionsHold(transition)) {
            return &transition;
        }
    }
    return nullptr;
}

// Finds the nearest exit point still ahead whose conditions hold now. `exitAt` has a meaning only
// when the result is not null.
const AnimatorGraph::Transition* Animator::NextExit(int index, double& exitAt) {
    const LayerRun& run = layers[static_cast<size_t>(index)];
    const AnimatorGraph::State& state =
        graph->Layers[static_cast<size_t>(index)].States[static_cast<size_t>(run.current.state)];
    const double length = Timing(index, run.current.state).length;
    const double time = run.current.time;
    const AnimatorGraph::Transition* best = nullptr;
    for (const AnimatorGraph::Transition& transition : state.Transitions) {
        if (!transition.HasExitTime || !ConditionsHold(transition)) {
            continue;
        }
        // With length 2, an exit time of 0.25 and the time at 2.6: floor(1.3 - 0.25) + 1 + 0.25 =
        // 2.25, times 2 is 4.5. Exit times below 1 recur this way in clips that do not loop too,
        // as their time runs on.
        const double exitTime = transition.ExitTime;
        double point = exitTime * length;
        if (exitTime < 1) {
            // The first time after now that the normalised time's fraction reaches the exit time.
            point = (std::floor(time / length - exitTime) + 1 + exitTime) * length;
            // Rounding can put the point at or before now; the next round is taken, so that an
            // exit lies ahead of the current time.
            if (point <= time) {
                point += length;
            }
        } else if (point <= time) {
            continue;
        }
        // At equal points the transition listed first stays.
        if (best == nullptr || point < exitAt) {
            best = &transition;
            exitAt = point;
        }
    }
    return best;
}

// Starts a transition and lowers the triggers its conditions name. Layers share the parameters and
// advance in order, so a trigger used up by layer 0 is no longer raised for layer 1 in the same
// frame.
void Animator::Begin(int index, const AnimatorGraph::Transition& transition) {
    for (const AnimatorGraph::Condition& condition : transition.Conditions) {
        if (graph->Parameters[static_cast<size_t>(condition.Parameter)].Kind ==
            AnimatorParameterKind::Trigger) {
            parameters[static_cast<size_t>(condition.Parameter)].flag = false;
        }
    }
    LayerRun& run = layers[static_cast<size_t>(index)];
    // Enters at time 0 and fresh, so an event at 0 fires.
    const Playing entered{transition.To, 0, true};
    // Switching at once also means a running transition has a duration above 0, by which Pose
    // divides.
    if (transition.Duration <= 0) {
        run.current = entered;
        return;
    }
    run.next = entered;
    run.inTransition = true;
    run.transitionElapsed = 0;
    run.transitionDuration = transition.Duration;
}

// Writes the layers in order, each over the result of those before it.
void Animator::Pose() {
    // Switches go last: switching an object runs its hooks, which may reach back into this animator.
    ScratchList<std::pair<Ref<SceneObject>, bool>> borrowed;
    std::vector<std::pair<Ref<SceneObject>, bool>>& switches = *borrowed;
    for (size_t i = 0; i < layers.size(); ++i) {
        const LayerRun& run = layers[i];
        // The base layer has nothing below it; at a lower weight it would mix with what the
        // transforms held from the last frame.
        const float weight = i == 0 ? 1.0f : run.weight;
        if (run.current.state < 0 || weight <= 0) {
            continue;
        }
        PoseState(static_cast<int>(i), run.current, weight, switches);
        if (run.inTransition) {
            // The next state is laid over the current one by its share: 0.5 seconds into a
            // transition of 2 it counts for a quarter.
            const float blend = static_cast<float>(run.transitionElapsed / run.transitionDuration);
            PoseState(static_cast<int>(i), run.next, weight * blend, switches);
        }
    }
    for (const auto& [ref, active] : switches) {
        // The hooks of an earlier switch may have destroyed this object.
        SceneObject* object = ref.Get();
        if (object != nullptr && object->IsActiveSelf() != active) {
            object->SetActive(active);
        }
    }
}

// Writes one state's pose at the given weight. Properties without a curve in the clip are not
// touched.
void Animator::PoseState(int layer, const Playing& playing, float weight,
                         std::vector<std::pair<Ref<SceneObject>, bool>>& switches) {
    const ClipTiming timing = Timing(layer, playing.state);
    if (timing.clip == nullptr || weight <= 0) {
        return;
    }
    // At second 5 a clip of 2 seconds shows second 1 when it loops, and holds its end at 2 when it
    // does not.
    const double local =
        timing.loop ? std::fmod(playing.time, timing.length) : std::min(playing.time, timing.length);
    const float time = static_cast<float>(local);
    const bool full = weight >= 1;
    for (const SampledCurve& curve : timing.clip->Playable().Curves) {
        SceneObject* target = &GetObject();
        if (!curve.Path.empty()) {
            Transform* child = GetTransform().Find(curve.Path);
            // A missing child costs this one curve; the clip's others still play.
            if (child == nullptr) {
                ReportOnce("path " + curve.Path,
                           "has no child '" + curve.Path + "' for the clip '" + timing.clip->Name() + "'");
                continue;
            }
            target = &child->GetObject();
        }
        Transform& transform = target->GetTransform();
        switch (curve.Property) {
            case ClipProperty::LocalPosition: {
                const Vector3 value = curve.Vector(time);
                // Below full weight the value is blended from what the transform holds now, which
                // includes what lower layers wrote in this pass.
                transform.SetLocalPosition(full ? value
                                                : Vector3::Lerp(transform.LocalPosition(), value, weight));
                break;
            }
            case ClipProperty::LocalScale: {
                const Vector3 value = curve.Vector(time);
                transform.SetLocalScale(full ? value : Vector3::Lerp(transform.LocalScale(), value, weight));
                break;
            }
            case ClipProperty::LocalRotation: {
                const Quaternion value = curve.Rotation(time);
                transform.SetLocalRotation(
                    full ? value : Quaternion::Slerp(transform.LocalRotation(), value, weight));
                break;
            }
            case ClipProperty::Active: {
                // On and off cannot be mixed, so the stronger side decides: at a blend of 0.4 the
                // next state has no say yet.
                if (weight < 0.5f) {
                    break;
                }
                const bool active = curve.Active(time);
                // One entry per object, with the later layer or state overruling the earlier, so
                // an object does not flicker on and off within a frame.
                const auto same = std::find_if(switches.begin(), switches.end(),
                                               [target](const auto& entry) { return entry.first == target; });
                if (same != switches.end()) {
                    same->second = active;
                } else {
                    switches.emplace_back(target, active);
                }
                break;
            }
        }
    }
}

void Animator::Fire(std::vector<PendingEvent>& pending) {
    // In step order, ties in the order passed. A frame passes a few events, so an insertion sort,
    // which needs no buffer (the library's stable sort takes one from the heap every call).
    for (size_t i = 1; i < pending.size(); ++i) {
        const PendingEvent moving = pending[i];
        size_t at = i;
        // The strict comparison leaves events of equal time in the order they were collected,
        // which is lower layers first.
        for (; at > 0 && moving.at < pending[at - 1].at; --at) {
            pending[at] = pending[at - 1];
        }
        pending[at] = moving;
    }
    // A method may destroy this animator, so `self` is tested before any member is read.
    const Ref<Animator> self(this);
    for (const PendingEvent& event : pending) {
        // A method may switch the object off (and on), disable this animator, restart a layer or swap the
        // controller; what the old run passed then no longer happens.
        if (!self || !IsActiveAndEnabled() || resetPending || bound != Controller) {
            return;
        }
        // Play from an earlier method restarts a single layer; its remaining events are skipped
        // while those of other layers still fire.
        if (static_cast<size_t>(event.layer) >= layers.size() ||
            layers[static_cast<size_t>(event.layer)].generation != event.generation) {
            continue;
        }
        // A result of 0 is reported once per clip and method, and the events after it go on.
        if (Methods::InvokeOnObject(GetObject(), event.event->Function, event.event->Argument) == 0) {
            ReportOnce("method " + event.clip->Name() + "." + event.event->Function,
                       "has no component with the method '" + event.event->Function + "' that the clip '" +
                           event.clip->Name() + "' calls");
        }
    }
}

}  // namespace Engine
