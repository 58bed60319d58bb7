#include "platform/cutscene/TimelineAsset.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_REFLECTED(TimelineAsset);

float TimelineAsset::Duration() const {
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
