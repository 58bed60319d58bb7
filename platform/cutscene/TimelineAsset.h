#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/cutscene/PlayableBehaviour.h"
#include "platform/data/Json.h"
#include "platform/data/Methods.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Reflected.h"

namespace Engine {

/// A stretch of a track's time.
struct TimelineClip {
    float Start = 0;     ///< seconds from the timeline's start, >= 0
    float Duration = 0;  ///< seconds, >= 0; the clip is active in [Start, Start + Duration)
    std::string State;   ///< animation tracks: the state played on the bound state machine
    /// Animation tracks: a clip sampled straight on the bound state machine's object while that state
    /// machine is enabled (curves, the root's local position, events), with no controller needed.
    /// Takes the place of `State`.
    const AnimationClip* Clip = nullptr;
    std::unique_ptr<PlayableAsset> Behaviour;  ///< game clips: makes the clip's behaviour; null otherwise
    std::string Camera;  ///< camera tracks: the director reference naming the clip's virtual camera

    float End() const { return Start + Duration; }
    bool IsActiveAt(float time) const { return time >= Start && time < End(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("start", Start);
        visit("duration", Duration);
        visit("state", State);
        visit("clip", Clip);
        visit("behaviour", Behaviour);
        visit("camera", Camera);
    }
};

/// A point in time on a track. A marker with a call is a signal: passing it calls the method on the
/// track's bound object (the director's own object when unbound); a timeline file names no target.
struct TimelineMarker {
    float Time = 0;                   ///< seconds from the timeline's start, >= 0
    std::string Kind;                 ///< "Signal", "ContinueMarker", "TimeMarker" or a game kind
    MethodCall Call;                  ///< called when passed; nothing when its method is empty
    const Asset* Identity = nullptr;  ///< the asset naming a time marker; null otherwise

    template <class V>
    void VisitFields(V& visit) {
        visit("time", Time);
        visit("kind", Kind);
        visit("call", Call);
        visit("asset", Identity);
    }
};

/// What a track drives. Read from the authored name once, at load.
enum class TrackKind : uint8_t {
    Game,        ///< a kind the game registered: its clips' behaviours do the work (also the fallback)
    Animation,   ///< plays each clip's state on the bound state machine
    Activation,  ///< switches the bound object on during its clips
    Signal,      ///< markers only
    Marker,      ///< markers only
    Camera,      ///< makes each clip's virtual camera live on the bound brain
};

/// A track's kind with the name it was authored by. An unknown name is a data error: the track keeps the
/// default (a game track without a name), so its clips and markers still run.
struct TimelineTrackKind {
    TrackKind Type = TrackKind::Game;
    std::string Name;  ///< "Animation", "Activation", "Signal", "Marker", "Camera" or a game kind

    bool operator==(TrackKind kind) const { return Type == kind; }

    /// Makes a game track kind known to timeline files ("UnitTimelineTrack").
    static void AddGameKind(std::string name);
    static bool ReadFrom(const Json& json, TimelineTrackKind& out, ReadContext& context);
};

/// One output track: what it drives, its clips and its markers.
struct TimelineTrack {
    std::string Name;
    TimelineTrackKind Kind;
    std::vector<TimelineClip> Clips;
    std::vector<TimelineMarker> Markers;  ///< in authored order

    bool IsMarkerTrack() const { return Kind == TrackKind::Signal || Kind == TrackKind::Marker; }

    template <class V>
    void VisitFields(V& visit) {
        visit("name", Name);
        visit("kind", Kind);
        visit("clips", Clips);
        visit("markers", Markers);
    }
};

/// A cutscene: tracks of clips and markers that a `PlayableDirector` plays against bound scene objects.
///
///     {"type": "TimelineAsset", "duration": 4, "tracks": [
///       {"name": "CharacterVisual", "kind": "Animation", "clips": [{"start": 0, "duration": 2, "state":
///       "Dance"}]},
///       {"name": "Unit", "kind": "UnitTimelineTrack", "clips": [{"start": 1, "duration": 2, "behaviour":
///       {"type": "..."}}]},
///       {"name": "Shots", "kind": "Camera", "clips": [{"start": 0, "duration": 4, "camera": "CloseUp"}]},
///       {"name": "Markers", "kind": "Signal", "markers": [{"time": 3, "kind": "Signal", "call": {"method":
///       "Break"}}]}]}
class TimelineAsset : public Asset {
public:
    std::vector<TimelineTrack> Tracks;  ///< output tracks in authored order

    /// Seconds: the authored duration, or the end of the last clip or marker when none is authored.
    float Duration() const;
    /// The first marker or signal track, or null.
    const TimelineTrack* MarkerTrack() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("duration", duration);
        visit("tracks", Tracks);
    }

private:
    float duration = 0;  // seconds; 0: derived from the content
};

namespace Registration {
struct TrackKindRegistrar {
    explicit TrackKindRegistrar(const char* name) { TimelineTrackKind::AddGameKind(name); }
};
}  // namespace Registration

}  // namespace Engine

#define TOWNHOLD_TRACK_KIND_CONCAT_INNER(a, b) a##b
#define TOWNHOLD_TRACK_KIND_CONCAT(a, b) TOWNHOLD_TRACK_KIND_CONCAT_INNER(a, b)
/// Makes a game track kind known to timeline files: `TOWNHOLD_TRACK_KIND(UnitTimelineTrack);`
#define TOWNHOLD_TRACK_KIND(name)                                                                  \
    static const ::Engine::Registration::TrackKindRegistrar TOWNHOLD_TRACK_KIND_CONCAT(trackKind_, \
                                                                                       __LINE__)(#name)
