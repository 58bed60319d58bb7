/*
 * Plays timelines: once per frame `AdvanceAll` visits the playing directors, and each moves its
 * time, fires the markers it crossed, then evaluates its clips, which activates, processes or
 * deactivates them. Callbacks run in the middle of this and may stop, pause or rebuild the
 * director, so `graph` changes with each build and teardown, and loops compare it with the value
 * they began with before touching `runs` again. The list of playing directors and the stack of
 * raised cameras are shared by all directors, and camera priorities are settled after the last one
 * has advanced.
 */
#include "platform/cutscene/PlayableDirector.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Facilities.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"
#include "platform/cutscene/AnimationClipSampler.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(PlayableDirector);
TOWNHOLD_ENGINE_FACILITY(Cutscenes, &PlayableDirector::Install, &PlayableDirector::Reset);

namespace {

struct DueMarker {
    float time;
    // Breaks ties between equal times, since `std::sort` alone does not keep the order of equal
    // elements.
    size_t order;  // in track and authored order
    int track;
    const TimelineMarker* marker;
};

// A camera clip's camera, raised while its clip is active.
struct CameraRaise {
    // Ids count from 1, so a clip run can hold 0 to mean that it raises no camera.
    uint64_t id = 0;
    Ref<VirtualCamera> camera;
    int authored = 0;  // the priority given back when no clip raises the camera any more
};

// State shared by all directors. The lists hold `Ref`s, so an object destroyed in the meantime
// reads as null instead of dangling.
struct DirectorPass {
    std::vector<Ref<PlayableDirector>> playing;
    std::vector<Ref<PlayableDirector>> snapshot;  // reused by each pass
    std::vector<CameraRaise> raises;              // in the order their clips became active
    uint64_t nextRaise = 1;
    bool installed = false;
};

DirectorPass& Pass() {
    static DirectorPass pass;
    return pass;
}

// Joining twice would advance the director twice per frame, hence the search first.
void Join(PlayableDirector* director) {
    std::vector<Ref<PlayableDirector>>& playing = Pass().playing;
    if (std::find(playing.begin(), playing.end(), director) == playing.end()) {
        playing.emplace_back(director);
    }
}

void Leave(PlayableDirector* director) {
    std::vector<Ref<PlayableDirector>>& playing = Pass().playing;
    playing.erase(std::remove(playing.begin(), playing.end(), director), playing.end());
}

uint64_t RaiseCamera(VirtualCamera& camera) {
    DirectorPass& pass = Pass();
    // The current priority may itself be a raised one. If a camera authored at 5 was lifted to 11
    // by one clip, a second clip must record 5, or 11 would be given back at the end.
    int authored = camera.Priority;
    for (const CameraRaise& raise : pass.raises) {
        if (raise.camera == &camera) {
            authored = raise.authored;  // already raised by another clip: keep what was authored
            break;
        }
    }
    // Appending is what puts the newest clip on top, as `ApplyCameraRaises` walks the list from
    // front to back.
    pass.raises.push_back({pass.nextRaise, Ref<VirtualCamera>(&camera), authored});
    return pass.nextRaise++;
}

void LowerCamera(uint64_t id) {
    std::vector<CameraRaise>& raises = Pass().raises;
    const auto found =
        std::find_if(raises.begin(), raises.end(), [id](const CameraRaise& raise) { return raise.id == id; });
    // The id may be gone already, because `Reset` or the camera's destruction removed the entry;
    // then there is nothing to give back.
    if (found == raises.end()) {
        return;
    }
    // Copied, because the erase below invalidates `found` while the camera and its authored
    // priority are still needed.
    const CameraRaise lowered = *found;
    raises.erase(found);
    // Two clips may raise the same camera; its authored priority returns when the last of them
    // ends.
    const bool stillRaised = std::any_of(raises.begin(), raises.end(), [&lowered](const CameraRaise& raise) {
        return raise.camera == lowered.camera;
    });
    if (VirtualCamera* camera = lowered.camera.Get(); camera != nullptr && !stillRaised) {
        camera->Priority = lowered.authored;
    }
}

bool IsRaised(const VirtualCamera* camera) {
    const std::vector<CameraRaise>& raises = Pass().raises;
    return std::any_of(raises.begin(), raises.end(),
                       [camera](const CameraRaise& raise) { return raise.camera == camera; });
}

// Each raised camera goes just above every live camera no clip raised and above the cameras of the clips
// that began before its own, so the latest clip is live and the priorities stay where the authored ones
// put them however long clips overlap.
void ApplyCameraRaises() {
    DirectorPass& pass = Pass();
    // Drops entries whose camera was destroyed, as the loop below dereferences the rest without a
    // check.
    std::erase_if(pass.raises, [](const CameraRaise& raise) { return !raise.camera; });
    if (pass.raises.empty()) {
        return;
    }
    // Tells "no camera below" apart from a lowest priority of 0 or less, which `below` alone could
    // not.
    bool anyBelow = false;
    int below = 0;
    for (const VirtualCamera* camera : VirtualCamera::AllActive()) {
        if (!IsRaised(camera)) {
            below = anyBelow ? std::max(below, camera->Priority) : camera->Priority;
            anyBelow = true;
        }
    }
    // Take unraised cameras at 3 and 10 and raises authored at 5, 20 and 0. They get max(5, 11) =
    // 11, max(20, 12) = 20 and max(0, 21) = 21. Starting from the authored value keeps repeated
    // calls from pushing priorities ever higher.
    for (const CameraRaise& raise : pass.raises) {
        int priority = raise.authored;
        // Adding 1 to `INT_MAX` would overflow, which is undefined for a signed int; the authored
        // priority is used then.
        if (anyBelow && below < INT_MAX) {
            priority = std::max(priority, below + 1);
        }
        raise.camera->Priority = priority;
        below = priority;
        anyBelow = true;
    }
}

FrameInfo Info(PlayState state, float step) {
    FrameInfo info;
    info.EffectivePlayState = state;
    info.DeltaTime = step;
    return info;
}

}  // namespace

// Called both as the facility's install hook and from `Play`; the flag keeps a second call from
// subscribing again, which would advance directors twice per frame.
void PlayableDirector::Install() {
    DirectorPass& pass = Pass();
    if (pass.installed) {
        return;
    }
    pass.installed = true;
    // Right after the routines and before the tweens and state machines, so an animation track's state
    // advances in the frame it was played.
    FrameLoop::Phase(FramePhase::Cutscenes).Subscribe(&pass, [] { AdvanceAll(); });
}

// Forgets directors and raises without stopping anything or giving priorities back. `installed`
// stays set, so a later `Install` does nothing.
void PlayableDirector::Reset() {
    DirectorPass& pass = Pass();
    pass.playing.clear();
    pass.raises.clear();
}

void PlayableDirector::AdvanceAll() {
    DirectorPass& pass = Pass();
    // A director may start or stop others while it advances; this pass visits the ones playing now.
    std::vector<Ref<PlayableDirector>>& snapshot = pass.snapshot;
    snapshot.assign(pass.playing.begin(), pass.playing.end());
    for (const Ref<PlayableDirector>& ref : snapshot) {
        PlayableDirector* director = ref.Get();
        // Asked at each director's turn, since one visited earlier in this pass may have stopped,
        // disabled or destroyed it. A director started during the pass waits for the next one.
        if (director == nullptr || !director->IsPlaying() || !director->IsActiveAndEnabled()) {
            continue;
        }
        director->Advance(director->UpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::RealDeltaTime()
                                                                                       : Time::DeltaTime());
    }
    snapshot.clear();
    // Runs after all directors have moved, because a raise that ended, or another camera that
    // changed, shifts what the remaining raises must exceed.
    ApplyCameraRaises();
}

void PlayableDirector::SetAsset(const TimelineAsset* timeline) {
    if (timeline == asset) {
        return;
    }
    // Both are read before `Stop`, which clears them.
    const bool wasPlaying = playing;
    const bool wasPaused = paused;
    // The graph and the bindings were made for the old timeline: nothing of them may outlive it.
    Stop();
    asset = timeline;
    if (wasPlaying && asset != nullptr) {
        // The new timeline starts from 0, as `Stop` rewound it. If the old one was paused, the new
        // one is paused before its first pass, so no clip of it has become active yet.
        Play();
        if (wasPaused) {
            Pause();
        }
    }
}

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::OnEnable() {
    if (PlayOnAwake) {
        // Without this, `Play` on a director that is already playing would at most resume it;
        // stopping first makes enabling begin at 0.
        Stop();
        Play();
    }
}

void PlayableDirector::OnDisable() {
    Stop();
}

void PlayableDirector::OnDestroy() {
    Stop();
    // `Stop` leaves the list only if the director was playing, and a `Stopped` handler may have
    // played it again; this takes it out in either case.
    Leave(this);
}

float PlayableDirector::Duration() const {
    return asset != nullptr ? asset->Duration() : 0.0f;
}

// Starts at the current `time`, so a `SetTime` on a stopped director chooses where it begins. On
// one that is playing it acts as a resume, which does nothing unless paused.
void PlayableDirector::Play() {
    if (playing) {
        Resume();
        return;
    }
    if (asset == nullptr) {
        Log::Error("[Cutscene] '" + GetObject().Name() + "': a director without a timeline cannot play");
        return;
    }
    Install();
    // The `OnGraphStart` callbacks run in here, before `playing` is set, so the director does not
    // count as playing for them yet.
    BuildGraph();
    playing = true;
    paused = false;
    fresh = true;
    Join(this);
    // Raised last, so that a handler finds the director fully started and may pause or stop it.
    Played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (!IsPlaying()) {
        return;
    }
    // Set before the clips are told, so their pause callbacks already see a paused director.
    paused = true;
    PauseActive();
    Paused.Raise(*this);
}

void PlayableDirector::Resume() {
    if (!IsPaused()) {
        return;
    }
    paused = false;
    // Pausing deactivated the clips, so the next pass must show the current time again, which
    // reactivates those that cover it.
    fresh = true;
    Played.Raise(*this);
}

void PlayableDirector::Stop() {
    if (!playing) {
        time = 0;
        return;
    }
    // A paused director has already paused its clips; they must not get a second pause call.
    if (!paused) {
        PauseActive();
    }
    TearDownGraph();
    playing = false;
    paused = false;
    fresh = false;
    time = 0;
    Leave(this);
    // Comes after all state is cleared, so a handler can call `Play` and get a new run from the
    // start.
    Stopped.Raise(*this);
}

// Clamped to the timeline, and so to 0 without one. Marking the pass fresh makes it a jump:
// markers between the old and the new time do not fire, those exactly at the new time do.
void PlayableDirector::SetTime(float seconds) {
    const float duration = Duration();
    time = std::clamp(seconds, 0.0f, std::max(duration, 0.0f));
    fresh = true;
}

std::vector<TrackInfo> PlayableDirector::OutputTracks() const {
    std::vector<TrackInfo> tracks;
    if (asset == nullptr) {
        return tracks;
    }
    for (size_t i = 0; i < asset->Tracks.size(); ++i) {
        const TimelineTrack& track = asset->Tracks[i];
        // The index stored here is the one that `GetGenericBinding` and `SetGenericBinding` take.
        tracks.push_back({track.Name, track.Kind.Name, static_cast<int>(i), track.Kind.Type});
    }
    return tracks;
}

// Resolves the authored bindings from track names to indices on first use. They are resolved again
// when the timeline or its track count changes, which also discards targets set by
// `SetGenericBinding`; otherwise those are kept.
void PlayableDirector::EnsureBindings() const {
    if (boundAsset == asset && bound.size() == (asset != nullptr ? asset->Tracks.size() : 0)) {
        return;
    }
    boundAsset = asset;
    bound.assign(asset != nullptr ? asset->Tracks.size() : 0, Ref<SceneObject>());
    if (asset == nullptr) {
        return;
    }
    for (const TrackBinding& binding : Bindings) {
        bool found = false;
        for (size_t i = 0; i < asset->Tracks.size(); ++i) {
            // The first track with the name takes the binding, so a later track of the same name
            // stays unbound. If two bindings name one track, the later binding wins.
            if (asset->Tracks[i].Name == binding.Track) {
                bound[i] = binding.Target;
                found = true;
                break;
            }
        }
        if (!found) {
            Log::Error("[Cutscene] '" + GetObject().Name() + "': the timeline has no track '" +
                       binding.Track + "'");
        }
    }
}

// Null for an index out of range, for an unbound track and for a target that has been destroyed.
SceneObject* PlayableDirector::GetGenericBinding(int track) const {
    EnsureBindings();
    if (track < 0 || track >= static_cast<int>(bound.size())) {
        return nullptr;
    }
    return bound[track].Get();
}

void PlayableDirector::SetGenericBinding(int track, SceneObject* target) {
    // Must come before the write: resolving later would assign the whole list anew and lose the
    // target set here.
    EnsureBindings();
    if (track < 0 || track >= static_cast<int>(bound.size())) {
        Log::Error("[Cutscene] '" + GetObject().Name() + "': no track " + std::to_string(track) + " to bind");
        return;
    }
    bound[track] = Ref<SceneObject>(target);
}

void PlayableDirector::SetReference(const std::string& name, SceneObject* target) {
    for (DirectorReference& reference : setReferences) {
        if (reference.Name == name) {
            reference.Target = target;
            return;
        }
    }
    setReferences.push_back({name, Ref<SceneObject>(target)});
}

SceneObject* PlayableDirector::GetReference(const std::string& name) const {
    // References set at run time are searched first and so override authored ones. A name set to
    // null hides the authored object as well, since the search ends at the first match.
    for (const std::vector<DirectorReference>* list : {&setReferences, &References}) {
        for (const DirectorReference& reference : *list) {
            if (reference.Name == name) {
                return reference.Target.Get();
            }
        }
    }
    return nullptr;
}

SceneObject* PlayableDirector::Receiver(int track) const {
    SceneObject* target = GetGenericBinding(track);
    return target != nullptr ? target : &GetObject();
}

void PlayableDirector::BuildGraph() {
    // A new number ends any pass still looping over the previous graph.
    ++graph;
    EnsureBindings();
    runs.clear();
    // `runs` mirrors the timeline's tracks and clips by index, and `Evaluate` relies on that to
    // pair a clip with its run.
    runs.resize(asset->Tracks.size());
    for (size_t t = 0; t < asset->Tracks.size(); ++t) {
        const TimelineTrack& track = asset->Tracks[t];
        runs[t].clips.resize(track.Clips.size());
        for (size_t c = 0; c < track.Clips.size(); ++c) {
            if (track.Clips[c].Behaviour != nullptr) {
                runs[t].clips[c].behaviour = track.Clips[c].Behaviour->CreateBehaviour();
            }
        }
    }
    // A loop of its own, so that all behaviours exist before the first one is told that the graph
    // started.
    for (TrackRun& run : runs) {
        for (ClipRun& clip : run.clips) {
            if (clip.behaviour != nullptr) {
                clip.behaviour->OnGraphStart();
            }
        }
    }
}

void PlayableDirector::TearDownGraph() {
    // Taken out first, so a callback that plays again builds a fresh graph.
    ++graph;
    std::vector<TrackRun> old = std::move(runs);
    // A moved-from vector is valid but its contents are unspecified; clearing makes it surely
    // empty before callbacks run.
    runs.clear();
    for (TrackRun& run : old) {
        for (ClipRun& clip : run.clips) {
            if (clip.behaviour != nullptr) {
                clip.behaviour->OnGraphStop();
                clip.behaviour->OnPlayableDestroy();
                clip.behaviour.reset();
            }
        }
    }
}

// Pauses the active clips in track order. After each callback the graph number is checked, because
// a rebuilt `runs` no longer matches the indices of this loop.
void PlayableDirector::PauseActive() {
    const uint64_t built = graph;
    for (size_t t = 0; t < runs.size(); ++t) {
        for (size_t c = 0; c < runs[t].clips.size(); ++c) {
            if (runs[t].clips[c].active) {
                Deactivate(runs[t].clips[c]);
                if (graph != built) {
                    return;  // a pause callback stopped or rebuilt the director
                }
            }
        }
    }
}

void PlayableDirector::Advance(float step) {
    if (asset == nullptr) {
        Stop();
        return;
    }
    // Marker and clip callbacks may stop, pause or rebuild the director; what this pass began ends there.
    const uint64_t built = graph;
    const float duration = Duration();
    // This pass adds no time, so the step of the frame in which playing began is not skipped over.
    if (fresh) {
        // The first pass after a play, resume or jump shows the current time; markers right there fire.
        fresh = false;
        FireMarkers(time, time, true);
        if (StillPlaying(built)) {
            Evaluate(time, 0);
        }
        return;
    }
    const float from = time;
    float to = from + step;
    if (to < duration) {
        // Set before the markers fire, so a method they call reads the new time. If it jumps with
        // `SetTime`, the evaluation below uses that time, as it reads `time` again.
        time = to;
        FireMarkers(from, to, false);
        if (StillPlaying(built)) {
            Evaluate(time, step);
        }
        return;
    }
    switch (WrapMode) {
        case DirectorWrapMode::None:
            time = duration;
            FireMarkers(from, duration, false);
            if (StillPlaying(built)) {
                Evaluate(duration, step);
            }
            // A callback that paused the director right at the end keeps it there instead of being
            // stopped.
            if (StillPlaying(built)) {
                Stop();
            }
            return;
        case DirectorWrapMode::Hold:
            time = duration;
            // Once held at the end, later frames cross no markers, yet clips that cover the end
            // are still processed below.
            if (from < duration) {
                FireMarkers(from, duration, false);
            }
            if (StillPlaying(built)) {
                Evaluate(duration, step);
            }
            return;
        case DirectorWrapMode::Loop:
            if (duration <= 0) {
                time = 0;
                return;
            }
            // With a duration of 10, a step of 0.5 from 9.8 fires (9.8, 10], wraps to 0.3 and then
            // fires [0, 0.3]. The second stretch includes its start, or a marker at 0 would be
            // missed on each wrap.
            FireMarkers(from, duration, false);
            to -= duration;
            // A step longer than the whole timeline fires each marker once per frame at most.
            to = std::min(to, duration);
            if (to >= duration) {
                to = 0;
            }
            // After a stop or rebuild the time belongs to the new state and must not be
            // overwritten. A mere pause keeps the graph, so the wrapped time is still stored for
            // the resume.
            if (graph != built) {
                return;
            }
            time = to;
            if (IsPlaying()) {
                FireMarkers(0, to, true);
            }
            if (StillPlaying(built)) {
                Evaluate(time, step);
            }
            return;
    }
}

// Collects the markers due on all tracks before calling any, so that they fire by time across
// tracks rather than track by track.
void PlayableDirector::FireMarkers(float from, float to, bool includeFrom) {
    // Kept between passes, so a steady cutscene allocates nothing; a pass never runs inside another.
    static std::vector<DueMarker> due;
    due.clear();
    for (size_t t = 0; t < asset->Tracks.size(); ++t) {
        for (const TimelineMarker& marker : asset->Tracks[t].Markers) {
            const bool after = includeFrom ? marker.Time >= from : marker.Time > from;
            if (after && marker.Time <= to && !marker.Call.Method.empty()) {
                due.push_back({marker.Time, due.size(), static_cast<int>(t), &marker});
            }
        }
    }
    // Equal times keep track and authored order.
    std::sort(due.begin(), due.end(), [](const DueMarker& a, const DueMarker& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    const uint64_t built = graph;
    for (size_t i = 0; i < due.size(); ++i) {
        // A marker's method may stop, pause or rebuild the director; the markers after it are then
        // dropped.
        if (!StillPlaying(built)) {
            return;
        }
        // A copy, so that filling in the default target does not write into the timeline, which
        // other directors may share.
        MethodCall call = due[i].marker->Call;
        if (call.Target.IsUnset()) {
            call.Target = Receiver(due[i].track);
        }
        call.Invoke();
    }
}

void PlayableDirector::Evaluate(float at, float step) {
    const TimelineAsset* playedAsset = asset;
    const uint64_t built = graph;
    // Game clips go first: they may switch on a state machine that an animation track then drives.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t t = 0; t < runs.size(); ++t) {
            const TimelineTrack& track = playedAsset->Tracks[t];
            const bool animation = track.Kind == TrackKind::Animation;
            // True for animation tracks in the first pass and for the other kinds in the second,
            // which are the ones to skip.
            if ((pass == 0) == animation) {
                continue;
            }
            bool anyActive = false;
            for (size_t c = 0; c < track.Clips.size(); ++c) {
                const TimelineClip& clip = track.Clips[c];
                ClipRun& run = runs[t].clips[c];
                const bool active = clip.IsActiveAt(at);
                anyActive = anyActive || active;
                if (run.active && !active) {
                    Deactivate(run);
                } else if (active) {
                    if (!run.active) {
                        // Set before `Activate`, so if its callback stops the director,
                        // `PauseActive` finds this clip active and gives it the matching pause
                        // call.
                        run.active = true;
                        Activate(static_cast<int>(t), clip, run);
                    }
                    if (StillPlaying(built)) {
                        Process(static_cast<int>(t), clip, run, at, step);
                    }
                }
                if (!StillPlaying(built)) {
                    return;  // a callback stopped, paused or rebuilt the director: `run` may be gone
                }
            }
            // The bound object is on while at least one clip of the track is active and off in the
            // gaps. This waits for all clips, so that one ending does not switch it off while
            // another begins.
            if (track.Kind == TrackKind::Activation) {
                if (SceneObject* target = GetGenericBinding(static_cast<int>(t))) {
                    target->SetActive(anyActive);
                }
                // Switching the object runs its hooks, which may have stopped the director too.
                if (!StillPlaying(built)) {
                    return;
                }
            }
        }
    }
}

// A behaviour is processed on a track of any kind; what follows is for animation tracks. There a
// clip's own `Clip` wins over its `State`, which is started once per activation and then left to
// the animator to advance.
void PlayableDirector::Process(int track, const TimelineClip& clip, ClipRun& run, float at, float step) {
    SceneObject* target = GetGenericBinding(track);
    if (run.behaviour != nullptr) {
        const uint64_t built = graph;
        run.behaviour->ProcessFrame(target, at - clip.Start, Info(PlayState::Playing, step));
        if (!StillPlaying(built)) {
            return;
        }
    }
    if (asset->Tracks[track].Kind != TrackKind::Animation) {
        return;
    }
    if (clip.Clip != nullptr) {
        SampleClip(clip, run, target, at - clip.Start);
        return;
    }
    if (clip.State.empty()) {
        return;
    }
    Animator* animator = target != nullptr ? target->GetComponent<Animator>() : nullptr;
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        // A disabled state machine forgets its state; play it again once it is back.
        run.statePlayed = false;
    } else if (!run.statePlayed) {
        run.statePlayed = true;
        animator->Play(clip.State);
    }
}

void PlayableDirector::SampleClip(const TimelineClip& clip, ClipRun& run, SceneObject* target,
                                  float localTime) {
    Animator* animator = target != nullptr ? target->GetComponent<Animator>() : nullptr;
    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
        // Nothing passes while the state machine is off; it takes the clip up where the cutscene is then.
        run.sampledAt = SAMPLED_NOT_WHILE_OFF;
        return;
    }
    // Posed before the events are called, so their methods find the object as it stands at this
    // time.
    AnimationClipSampler::Pose(*target, *clip.Clip, localTime);
    // Since the clip began (its start frame may fall after its start), since being switched back on, or
    // since the last sample.
    const bool first = run.sampledAt < 0;
    // A clip starting at 2.0 and first sampled at 2.03 covers [0, 0.03], so an event at 0 still
    // fires. After being off it covers [now, now], and otherwise (last, now], which passes no
    // event twice.
    const float from = run.sampledAt == SAMPLED_NOT_YET ? 0.0f : (first ? localTime : run.sampledAt);
    // Recorded before any method is called, because a method may tear the graph down and `run`
    // with it.
    run.sampledAt = localTime;
    ScratchList<const AnimationEvent*> borrowed;
    std::vector<const AnimationEvent*>& events = *borrowed;
    AnimationClipSampler::EventsBetween(*clip.Clip, from, localTime, first, events);
    const uint64_t built = graph;
    // Lets the loop notice that a method destroyed the object, before `animator` or `target` is
    // used again.
    const Ref<SceneObject> receiver(target);
    for (const AnimationEvent* event : events) {
        // A method may stop the director or switch the object off: what is left then does not happen.
        if (!StillPlaying(built) || receiver.Get() == nullptr || !animator->IsActiveAndEnabled()) {
            return;
        }
        if (Methods::InvokeOnObject(*target, event->Function, event->Argument) == 0) {
            Log::Error("[Cutscene] " + clip.Clip->Path() + ": no component of '" + target->Name() +
                       "' has the method '" + event->Function + "' that the clip calls");
        }
    }
}

void PlayableDirector::Activate(int track, const TimelineClip& authored, ClipRun& run) {
    if (run.behaviour != nullptr) {
        const uint64_t built = graph;
        run.behaviour->OnBehaviourPlay(Info(PlayState::Playing, 0));
        if (!StillPlaying(built)) {
            return;
        }
    }
    if (asset->Tracks[track].Kind == TrackKind::Camera && !authored.Camera.empty()) {
        SceneObject* brainObject = GetGenericBinding(track);
        // The raise depends on the track being bound to an object with a `CameraBrain`; the clip's
        // behaviour was told to play either way.
        if (brainObject == nullptr || brainObject->GetComponent<CameraBrain>() == nullptr) {
            return;  // an unbound camera track decides nothing
        }
        // The director's own references go before the search by name, so a cutscene can pick its
        // camera where names repeat.
        SceneObject* cameraObject = GetReference(authored.Camera);
        if (cameraObject == nullptr) {
            cameraObject = Find::ObjectByName(authored.Camera);
        }
        VirtualCamera* camera =
            cameraObject != nullptr ? cameraObject->GetComponent<VirtualCamera>() : nullptr;
        if (camera == nullptr) {
            Log::Error("[Cutscene] '" + GetObject().Name() + "': no virtual camera '" + authored.Camera +
                       "'");
            return;
        }
        // The id is kept in the run so that `Deactivate` can undo exactly this raise.
        run.cameraRaise = RaiseCamera(*camera);
        // Live from the clip's first frame, before the brains pick.
        ApplyCameraRaises();
    }
}

// Clears the run's state before the pause callback, because that callback may stop the director
// and destroy `run`, and because a nested `PauseActive` must not pause this clip again. The reset
// marks also make the state play and the sampling begin anew at the next activation.
void PlayableDirector::Deactivate(ClipRun& run) {
    run.active = false;
    run.statePlayed = false;
    run.sampledAt = SAMPLED_NOT_YET;
    if (run.cameraRaise != 0) {
        // The id is zeroed as it is handed over, so deactivating again lowers nothing. Cameras
        // still raised are settled by the next `ApplyCameraRaises`.
        LowerCamera(std::exchange(run.cameraRaise, 0));
    }
    if (run.behaviour != nullptr) {
        run.behaviour->OnBehaviourPause(Info(PlayState::Paused, 0));
    }
}

}  // namespace Engine
