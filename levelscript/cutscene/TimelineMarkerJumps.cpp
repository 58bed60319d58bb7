/*
 * Moves a director forward to a marker of its cutscene. The two public jumps differ only in the
 * test they pass to a shared helper, which searches the marker track and leaves the director
 * untouched when nothing matches.
 */
#include "levelscript/cutscene/TimelineMarkerJumps.h"

#include <functional>
#include <string_view>

#include "platform/cutscene/PlayableDirector.h"
#include "platform/cutscene/TimelineAsset.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(TimeMarkerAsset);

namespace {

// Pauses, jumps and resumes, so the clips see the jump as a pause and a fresh start.
void JumpToNext(Engine::PlayableDirector* director,
                const std::function<bool(const Engine::TimelineMarker&)>& matches) {
    if (director == nullptr || director->Asset() == nullptr) {
        return;
    }
    const Engine::TimelineTrack* track = director->Asset()->MarkerTrack();
    if (track == nullptr || track->Markers.empty()) {
        return;
    }
    const float now = director->Time();
    const Engine::TimelineMarker* chosen = nullptr;
    // The whole list is scanned, so the markers need not be sorted. With the time at 2 and matches
    // at 5, 2, 3 and 3, the 5 is chosen first, the 2 fails the strict test, the first 3 replaces
    // the 5 and the second 3 is not earlier.
    for (const Engine::TimelineMarker& marker : track->Markers) {
        if (marker.Time > now && matches(marker) && (chosen == nullptr || marker.Time < chosen->Time)) {
            chosen = &marker;
        }
    }
    if (chosen == nullptr) {
        return;
    }
    director->Pause();
    director->SetTime(chosen->Time);
    director->Resume();
}

}  // namespace

void TimeLineExtensions::GoToNextContinueMarker(Engine::PlayableDirector* director) {
    JumpToNext(director, [](const Engine::TimelineMarker& marker) { return marker.Kind == CONTINUE_MARKER; });
}

void TimeLineExtensions::GoToTimeMarker(Engine::PlayableDirector* director, const TimeMarkerAsset* asset) {
    JumpToNext(director, [asset](const Engine::TimelineMarker& marker) {
        // The identity is compared with the asset's pointer, not its content. The null test keeps
        // a null asset from matching a marker that has no identity.
        return marker.Kind == TIME_MARKER && asset != nullptr && marker.Identity == asset;
    });
}

}  // namespace MainProject
