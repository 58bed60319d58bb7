/*
 * Resolves the kind name authored on a track and answers questions about a loaded timeline's
 * length and marker track. Game kinds sit in one shared set that `ReadFrom` consults after the
 * engine's own table, so a game kind must be registered before a timeline naming it is read.
 */
#include "platform/cutscene/TimelineAsset.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "platform/data/FieldReader.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(TimelineAsset);

namespace {

constexpr std::array<std::pair<const char*, TrackKind>, 5> ENGINE_KINDS{{
    {"Animation", TrackKind::Animation},
    {"Activation", TrackKind::Activation},
    {"Signal", TrackKind::Signal},
    {"Marker", TrackKind::Marker},
    {"Camera", TrackKind::Camera},
}};

// Built on first use, so a registrar running during static initialisation of another source file
// finds a constructed set.
std::set<std::string, std::less<>>& GameKinds() {
    static std::set<std::string, std::less<>> kinds;
    return kinds;
}

}  // namespace

void TimelineTrackKind::AddGameKind(std::string name) {
    GameKinds().insert(std::move(name));
}

bool TimelineTrackKind::ReadFrom(const Json& json, TimelineTrackKind& out, ReadContext& context) {
    if (!json.is_string()) {
        context.Error("expected a track kind name, found " + DataDetail::TypeNameOf(json));
        return false;
    }
    const std::string& name = json.get_ref<const std::string&>();
    // Engine names win: a game kind registered as "Camera" would still read as
    // `TrackKind::Camera`.
    for (const auto& [engineName, kind] : ENGINE_KINDS) {
        if (name == engineName) {
            out = {kind, name};
            return true;
        }
    }
    if (GameKinds().contains(name)) {
        out = {TrackKind::Game, name};
        return true;
    }
    context.Error("unknown track kind '" + name + "'");
    return false;
}

float TimelineAsset::Duration() const {
    // Zero and negative durations both fall through to the content. A clip at 1 lasting 2 and a
    // marker at 3.5 give 3.5; an empty timeline gives 0.
    if (duration > 0) {
        return duration;
    }
    float end = 0;
    for (const TimelineTrack& track : Tracks) {
        for (const TimelineClip& clip : track.Clips) {
            end = std::max(end, clip.End());
        }
        for (const TimelineMarker& marker : track.Markers) {
            end = std::max(end, marker.Time);
        }
    }
    return end;
}

const TimelineTrack* TimelineAsset::MarkerTrack() const {
    for (const TimelineTrack& track : Tracks) {
        if (track.IsMarkerTrack()) {
            return &track;
        }
    }
    return nullptr;
}

}  // namespace Engine
