#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/cutscene/PlayableBehaviour.h"
#include "platform/cutscene/TimelineAsset.h"

namespace Engine {

enum class DirectorWrapMode {
    Hold = 0,  ///< stays at the end, still playing, until stopped
    Loop = 1,  ///< starts over from 0
    None = 2,  ///< stops at the end
};

enum class DirectorUpdateMode {
    GameTime = 0,          ///< freezes at time scale 0
    UnscaledGameTime = 1,  ///< real time: goes on during a pause
};

/// An output track as the director lists it.
struct TrackInfo {
    std::string Name;
    std::string Kind;  ///< the kind's authored name
    int Index = -1;    ///< position in the asset's track list
    TrackKind Type = TrackKind::Game;
};

/// An authored binding of a track (by name) to a scene object.
struct TrackBinding {
    std::string Track;
    Ref<SceneObject> Target;

    template <class V>
    void VisitFields(V& visit) {
        visit("track", Track);
        visit("target", Target);
    }
};

/// An authored named object the asset's clips refer to (a camera clip's virtual camera).
struct DirectorReference {
    std::string Name;
    Ref<SceneObject> Target;

    template <class V>
    void VisitFields(V& visit) {
        visit("name", Name);
        visit("target", Target);
    }
};

/// Plays a `TimelineAsset` against bound scene objects. It advances once per frame in the pass right after
/// the routines (before the state machines, so a state it plays advances in the same frame). Playing
/// builds the graph (one behaviour per game clip); stopping, or reaching the end with wrap mode None,
/// tears it down and sets the time back to 0.
class PlayableDirector : public Component {
public:
    bool PlayOnAwake = false;  ///< plays from the start whenever it is enabled
    DirectorWrapMode WrapMode = DirectorWrapMode::None;
    DirectorUpdateMode UpdateMode = DirectorUpdateMode::GameTime;
    std::vector<TrackBinding> Bindings;         ///< authored bindings by track name
    std::vector<DirectorReference> References;  ///< authored named objects for clips

    PlayableDirector();
    ~PlayableDirector() override;

    /// The cutscene played; null: plays nothing.
    const TimelineAsset* Asset() const { return asset; }
    /// The graph is built for one timeline, so another one (or none) stops the director first; a director
    /// that was playing then plays the new timeline from its start (paused if it was paused).
    void SetAsset(const TimelineAsset* timeline);

    /// From a stop: builds the graph and plays from the current time; from a pause: resumes.
    void Play();
    void Stop();
    void Pause();
    void Resume();

    /// Seconds into the timeline.
    float Time() const { return time; }
    /// Jumps without firing the markers in between; clips are evaluated at the next pass.
    void SetTime(float seconds);
    float Duration() const;
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return playing && paused; }
    /// Playing while it plays; Paused when paused or stopped.
    PlayState State() const { return IsPlaying() ? PlayState::Playing : PlayState::Paused; }

    std::vector<TrackInfo> OutputTracks() const;
    SceneObject* GetGenericBinding(int track) const;
    SceneObject* GetGenericBinding(const TrackInfo& track) const { return GetGenericBinding(track.Index); }
    void SetGenericBinding(int track, SceneObject* target);
    void SetGenericBinding(const TrackInfo& track, SceneObject* target) {
        SetGenericBinding(track.Index, target);
    }
    void ClearGenericBinding(int track) { SetGenericBinding(track, nullptr); }

    /// A named object for clips; replaces an authored one of the same name.
    void SetReference(const std::string& name, SceneObject* target);
    SceneObject* GetReference(const std::string& name) const;

    Event<PlayableDirector&> Played;
    Event<PlayableDirector&> Paused;
    Event<PlayableDirector&> Stopped;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One pass of every playing director (the frame loop calls it).
    static void AdvanceAll();
    static void Install();
    static void Reset();

    template <class V>
    void VisitFields(V& visit) {
        visit("Asset", asset);
        visit("PlayOnAwake", PlayOnAwake);
        visit("WrapMode", WrapMode);
        visit("UpdateMode", UpdateMode);
        visit("Bindings", Bindings);
        visit("References", References);
    }

private:
    static constexpr float SAMPLED_NOT_YET = -1;        // not sampled since the clip became active
    static constexpr float SAMPLED_NOT_WHILE_OFF = -2;  // its state machine was off at the last frame
    struct ClipRun {
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
        bool statePlayed = false;  // animation clips: the state was played on an enabled state machine
        uint64_t cameraRaise = 0;  // camera clips: the raise of the clip's camera while active; 0: none
        float sampledAt = SAMPLED_NOT_YET;  // animation clips naming a clip: the local time last sampled
    };
    struct TrackRun {
        std::vector<ClipRun> clips;
    };

    void EnsureBindings() const;
    void BuildGraph();
    void TearDownGraph();
    void Advance(float step);
    /// Still playing the graph `built` names: a callback may have stopped, paused or rebuilt it.
    bool StillPlaying(uint64_t built) const { return IsPlaying() && graph == built; }
    void Evaluate(float at, float step);
    /// Fires the markers in (from, to], or [from, to] when `includeFrom`, in time order.
    void FireMarkers(float from, float to, bool includeFrom);
    void PauseActive();
    void Deactivate(ClipRun& run);
    void Activate(int track, const TimelineClip& authored, ClipRun& run);
    /// One frame of an active clip: its behaviour, then an animation track's state.
    void Process(int track, const TimelineClip& clip, ClipRun& run, float at, float step);
    SceneObject* Receiver(int track) const;
    /// One frame of an animation clip that names a clip: poses the bound state machine's object and fires
    /// the clip's events passed since the last sample, while that state machine is enabled.
    void SampleClip(const TimelineClip& clip, ClipRun& run, SceneObject* target, float localTime);

    const TimelineAsset* asset = nullptr;
    float time = 0;
    uint64_t graph = 0;    // counts graph builds and teardowns
    bool playing = false;  // the graph is built
    bool paused = false;
    bool fresh = false;  // not evaluated since play or a time jump
    std::vector<TrackRun> runs;
    mutable const TimelineAsset* boundAsset = nullptr;
    mutable std::vector<Ref<SceneObject>> bound;
    std::vector<DirectorReference> setReferences;
};

}  // namespace Engine
