#include "platform/cutscene/PlayableDirector.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Facilities.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(PlayableDirector);
TOWNHOLD_FACILITY(Cutscenes, &PlayableDirector::Install, &PlayableDirector::Reset);

namespace {

struct DirectorPass {
    std::vector<Ref<PlayableDirector>> playing;
    bool installed = false;
};

DirectorPass& Pass() {
    static DirectorPass pass;
    return pass;
}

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

FrameInfo Info(PlayState state, float step) {
    FrameInfo info;
    info.EffectivePlayState = state;
    info.DeltaTime = step;
    return info;
}

}  // namespace

void PlayableDirector::Install() {
    DirectorPass& pass = Pass();
    if (pass.installed) {
        return;
    }
    pass.installed = true;
    // Right after the routines and before the state machines, so an animation track's state advances in
    // the frame it was played.
    FrameLoop::Phase(FramePhase::Tweens).Subscribe(&pass, [] { AdvanceAll(); });
}

void PlayableDirector::Reset() { Pass().playing.clear(); }

void PlayableDirector::AdvanceAll() {
    const std::vector<Ref<PlayableDirector>> snapshot = Pass().playing;
    for (const Ref<PlayableDirector>& ref : snapshot) {
        PlayableDirector* director = ref.Get();
        if (director == nullptr || !director->IsPlaying() || !director->IsActiveAndEnabled()) {
            continue;
        }
        director->Advance(director->UpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::RealDeltaTime()
                                                                                        : Time::DeltaTime());
    }
}

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::OnEnable() {
    if (PlayOnAwake) {
        Stop();
        Play();
    }
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::OnDestroy() {
    Stop();
    Leave(this);
}

float PlayableDirector::Duration() const { return Asset != nullptr ? Asset->Duration() : 0.0f; }

void PlayableDirector::Play() {
    if (playing) {
        Resume();
        return;
    }
    if (Asset == nullptr) {
        Log::Error("[Cutscene] '" + GetObject().Name() + "': a director without a timeline cannot play");
        return;
    }
    Install();
    BuildGraph();
    playing = true;
    paused = false;
    fresh = true;
    Join(this);
    Played.Raise(*this);
}

void PlayableDirector::Pause() {
    if (!IsPlaying()) {
        return;
    }
    paused = true;
    PauseActive();
    Paused.Raise(*this);
}

void PlayableDirector::Resume() {
    if (!IsPaused()) {
        return;
    }
    paused = false;
    fresh = true;
    Played.Raise(*this);
}

void PlayableDirector::Stop() {
    if (!playing) {
        time = 0;
        return;
    }
    if (!paused) {
        PauseActive();
    }
    TearDownGraph();
    playing = false;
    paused = false;
    fresh = false;
    time = 0;
    Leave(this);
    Stopped.Raise(*this);
}

void PlayableDirector::SetTime(float seconds) {
    const float duration = Duration();
    time = std::clamp(seconds, 0.0f, std::max(duration, 0.0f));
    fresh = true;
}

std::vector<TrackInfo> PlayableDirector::OutputTracks() const {
    std::vector<TrackInfo> tracks;
    if (Asset == nullptr) {
        return tracks;
    }
    for (size_t i = 0; i < Asset->Tracks.size(); ++i) {
        tracks.push_back({Asset->Tracks[i].Name, Asset->Tracks[i].Kind, static_cast<int>(i)});
    }
    return tracks;
}

void PlayableDirector::EnsureBindings() const {
    if (boundAsset == Asset && bound.size() == (Asset != nullptr ? Asset->Tracks.size() : 0)) {
        return;
    }
    boundAsset = Asset;
    bound.assign(Asset != nullptr ? Asset->Tracks.size() : 0, Ref<SceneObject>());
    if (Asset == nullptr) {
        return;
    }
    for (const TrackBinding& binding : Bindings) {
        bool found = false;
        for (size_t i = 0; i < Asset->Tracks.size(); ++i) {
            if (Asset->Tracks[i].Name == binding.Track) {
                bound[i] = binding.Target;
                found = true;
                break;
            }
        }
        if (!found) {
            Log::Error("[Cutscene] '" + GetObject().Name() + "': the timeline has no track '" + binding.Track + "'");
        }
    }
}

SceneObject* PlayableDirector::GetGenericBinding(int track) const {
    EnsureBindings();
    if (track < 0 || track >= static_cast<int>(bound.size())) {
        return nullptr;
    }
    return bound[track].Get();
}

void PlayableDirector::SetGenericBinding(int track, SceneObject* target) {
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
    EnsureBindings();
    runs.clear();
    runs.resize(Asset->Tracks.size());
    for (size_t t = 0; t < Asset->Tracks.size(); ++t) {
        const TimelineTrack& track = Asset->Tracks[t];
        runs[t].clips.resize(track.Clips.size());
        for (size_t c = 0; c < track.Clips.size(); ++c) {
            if (track.Clips[c].Behaviour != nullptr) {
                runs[t].clips[c].behaviour = track.Clips[c].Behaviour->CreateBehaviour();
            }
        }
    }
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
    std::vector<TrackRun> old = std::move(runs);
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

void PlayableDirector::PauseActive() {
    if (Asset == nullptr) {
        return;
    }
    for (size_t t = 0; t < runs.size() && t < Asset->Tracks.size(); ++t) {
        for (size_t c = 0; c < runs[t].clips.size(); ++c) {
            ClipRun& run = runs[t].clips[c];
            if (run.active) {
                Deactivate(run);
            }
        }
    }
}

void PlayableDirector::Advance(float step) {
    if (Asset == nullptr) {
        Stop();
        return;
    }
    const float duration = Duration();
    if (fresh) {
        // The first pass after a play, resume or jump shows the current time; markers right there fire.
        fresh = false;
        FireMarkers(time, time, true);
        if (IsPlaying()) {
            Evaluate(time, 0);
        }
        return;
    }
    const float from = time;
    float to = from + step;
    if (to < duration) {
        time = to;
        FireMarkers(from, to, false);
        if (IsPlaying()) {
            Evaluate(time, step);
        }
        return;
    }
    switch (WrapMode) {
        case DirectorWrapMode::None:
            time = duration;
            FireMarkers(from, duration, false);
            if (IsPlaying()) {
                Evaluate(duration, step);
                Stop();
            }
            return;
        case DirectorWrapMode::Hold:
            time = duration;
            if (from < duration) {
                FireMarkers(from, duration, false);
            }
            if (IsPlaying()) {
                Evaluate(duration, step);
            }
            return;
        case DirectorWrapMode::Loop:
            if (duration <= 0) {
                time = 0;
                return;
            }
            FireMarkers(from, duration, false);
            to -= duration;
            // A step longer than the whole timeline fires each marker once per frame at most.
            to = std::min(to, duration);
            if (to >= duration) {
                to = 0;
            }
            time = to;
            if (IsPlaying()) {
                FireMarkers(0, to, true);
            }
            if (IsPlaying()) {
                Evaluate(time, step);
            }
            return;
    }
}

void PlayableDirector::FireMarkers(float from, float to, bool includeFrom) {
    struct Due {
        float time;
        int track;
        const TimelineMarker* marker;
    };
    std::vector<Due> due;
    for (size_t t = 0; t < Asset->Tracks.size(); ++t) {
        for (const TimelineMarker& marker : Asset->Tracks[t].Markers) {
            const bool after = includeFrom ? marker.Time >= from : marker.Time > from;
            if (after && marker.Time <= to && !marker.Call.Method.empty()) {
                due.push_back({marker.Time, static_cast<int>(t), &marker});
            }
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });
    const TimelineAsset* playedAsset = Asset;
    for (const Due& entry : due) {
        if (!IsPlaying() || Asset != playedAsset) {
            return;
        }
        MethodCall call = entry.marker->Call;
        if (call.Target.IsUnset()) {
            call.Target = Receiver(entry.track);
        }
        call.Invoke();
    }
}

void PlayableDirector::Evaluate(float at, float step) {
    const TimelineAsset* playedAsset = Asset;
    // Game clips go first: they may switch on a state machine that an animation track then drives.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t t = 0; t < runs.size(); ++t) {
            const TimelineTrack& track = playedAsset->Tracks[t];
            const bool animation = track.Kind == TimelineTrack::ANIMATION;
            if ((pass == 0) == animation) {
                continue;
            }
            bool anyActive = false;
            for (size_t c = 0; c < track.Clips.size(); ++c) {
                if (!IsPlaying() || Asset != playedAsset || t >= runs.size()) {
                    return;  // a callback stopped or changed the director
                }
                const TimelineClip& clip = track.Clips[c];
                ClipRun& run = runs[t].clips[c];
                const bool active = clip.IsActiveAt(at);
                anyActive = anyActive || active;
                if (run.active && !active) {
                    Deactivate(run);
                    continue;
                }
                if (!active) {
                    continue;
                }
                if (!run.active) {
                    run.active = true;
                    Activate(static_cast<int>(t), clip, run);
                }
                SceneObject* target = GetGenericBinding(static_cast<int>(t));
                if (run.behaviour != nullptr) {
                    run.behaviour->ProcessFrame(target, at - clip.Start, Info(PlayState::Playing, step));
                }
                if (animation && !clip.State.empty()) {
                    Animator* animator = target != nullptr ? target->GetComponent<Animator>() : nullptr;
                    if (animator == nullptr || !animator->IsActiveAndEnabled()) {
                        // A disabled state machine forgets its state; play it again once it is back.
                        run.statePlayed = false;
                    } else if (!run.statePlayed) {
                        run.statePlayed = true;
                        animator->Play(clip.State);
                    }
                }
                if (run.camera) {
                    int highest = run.camera->Priority;
                    for (VirtualCamera* other : VirtualCamera::AllActive()) {
                        if (other != run.camera.Get()) {
                            highest = std::max(highest, other->Priority + 1);
                        }
                    }
                    run.camera->Priority = highest;
                }
            }
            if (track.Kind == TimelineTrack::ACTIVATION) {
                if (SceneObject* target = GetGenericBinding(static_cast<int>(t))) {
                    target->SetActive(anyActive);
                }
            }
        }
    }
}

void PlayableDirector::Activate(int track, const TimelineClip& authored, ClipRun& run) {
    if (run.behaviour != nullptr) {
        run.behaviour->OnBehaviourPlay(Info(PlayState::Playing, 0));
    }
    if (Asset->Tracks[track].Kind == TimelineTrack::CAMERA && !authored.Camera.empty()) {
        SceneObject* brainObject = GetGenericBinding(track);
        if (brainObject == nullptr || brainObject->GetComponent<CameraBrain>() == nullptr) {
            return;  // an unbound camera track decides nothing
        }
        SceneObject* cameraObject = GetReference(authored.Camera);
        if (cameraObject == nullptr) {
            cameraObject = Find::ObjectByName(authored.Camera);
        }
        VirtualCamera* camera = cameraObject != nullptr ? cameraObject->GetComponent<VirtualCamera>() : nullptr;
        if (camera == nullptr) {
            Log::Error("[Cutscene] '" + GetObject().Name() + "': no virtual camera '" + authored.Camera + "'");
            return;
        }
        run.camera = camera;
        run.restorePriority = camera->Priority;
    }
}

void PlayableDirector::Deactivate(ClipRun& run) {
    run.active = false;
    run.statePlayed = false;
    if (VirtualCamera* camera = run.camera.Get()) {
        camera->Priority = run.restorePriority;
    }
    run.camera = nullptr;
    if (run.behaviour != nullptr) {
        run.behaviour->OnBehaviourPause(Info(PlayState::Paused, 0));
    }
}

}  // namespace Engine
