#pragma once

#include "platform/data/Reflected.h"

namespace Engine {
class PlayableDirector;
}

namespace MainProject {

/// The identity of a time marker in a cutscene (data-less; markers name it by path).
class TimeMarkerAsset : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

/// Marker kinds a cutscene can jump to.
inline constexpr const char* CONTINUE_MARKER = "ContinueMarker";
inline constexpr const char* TIME_MARKER = "TimeMarker";

/// Jumps of a playing cutscene to its markers.
struct TimeLineExtensions {
    /// To the earliest `ContinueMarker` strictly after the current time (the first authored among equal
    /// times). Nothing without a director, a cutscene or such a marker.
    static void GoToNextContinueMarker(Engine::PlayableDirector* director);
    /// The same for the `TimeMarker`s that name `marker`.
    static void GoToTimeMarker(Engine::PlayableDirector* director, const TimeMarkerAsset* marker);
};

}  // namespace MainProject
