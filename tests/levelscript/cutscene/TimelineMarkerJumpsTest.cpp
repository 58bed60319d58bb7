/*
 * Checks the jumps between markers of a playing cutscene. A jump moves the director's time to the
 * nearest marker of the wanted kind that lies later than the current time, and leaves the time
 * alone when there is none. The table sets the time, jumps and compares straight away, with no
 * frame between, so playback adds nothing to the results.
 */
#include <gtest/gtest.h>

#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/TimelineMarkerJumps.h"

namespace Testing {
namespace {

using MainProject::TimeLineExtensions;
using MainProject::TimeMarkerAsset;

class TimelineMarkerJumpsTest : public CutsceneTestWorld {
protected:
    // Needs the markers pointer to be set to a marker track first. Markers are appended as given,
    // not sorted by time.
    void AddMarker(float time, const char* kind, const TimeMarkerAsset* identity = nullptr) {
        Engine::TimelineMarker& marker = markers->Markers.emplace_back();
        marker.Time = time;
        marker.Kind = kind;
        marker.Identity = identity;
    }

    Engine::TimelineTrack* markers = nullptr;
};

TEST_F(TimelineMarkerJumpsTest, AJumpGoesToTheEarliestMatchingMarkerStrictlyAhead) {
    // Both are left empty: a time marker is matched by which asset its identity points to.
    TimeMarkerAsset door;
    TimeMarkerAsset other;
    Lengthen(4.0f);
    markers = &AddTrack("Markers", Engine::TrackKind::Marker, "Marker");
    // Authored out of order; equal times keep the first.
    AddMarker(3.0f, "ContinueMarker");
    AddMarker(1.0f, "ContinueMarker");
    AddMarker(2.0f, "TimeMarker", &door);
    AddMarker(1.5f, "TimeMarker", &other);
    AddMarker(2.5f, "Signal");
    AddMarker(3.5f, "TimeMarker", &door);

    enum class Jump { Continue, ToDoor, ToNone };
    struct Case {
        const char* name;
        float from;
        Jump jump;
        float expected;
    };
    // Continue markers stand at 1 and 3, the door's at 2 and 3.5, the other asset's at 1.5. From
    // 0.5 a jump to the door passes 1.5 and stops at 2; from 2.25 the one at 2 is behind, so it
    // goes to 3.5.
    const Case cases[] = {
        {"next continue marker from the start", 0.0f, Jump::Continue, 1.0f},
        {"a marker right at the current time is not ahead", 1.0f, Jump::Continue, 3.0f},
        {"no continue marker ahead: stays", 3.25f, Jump::Continue, 3.25f},
        {"the door's time marker, skipping another's", 0.5f, Jump::ToDoor, 2.0f},
        {"the door's later time marker", 2.25f, Jump::ToDoor, 3.5f},
        {"no marker asset: stays", 0.5f, Jump::ToNone, 0.5f},
    };
    Play();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->SetTime(c.from);
        switch (c.jump) {
            case Jump::Continue:
                TimeLineExtensions::GoToNextContinueMarker(director);
                break;
            case Jump::ToDoor:
                TimeLineExtensions::GoToTimeMarker(director, &door);
                break;
            case Jump::ToNone:
                TimeLineExtensions::GoToTimeMarker(director, nullptr);
                break;
        }
        EXPECT_FLOAT_EQ(director->Time(), c.expected);
        EXPECT_TRUE(director->IsPlaying()) << "resumed after the jump";
    }
}

TEST_F(TimelineMarkerJumpsTest, NothingHappensWithoutADirectorACutsceneOrMarkers) {
    TimeLineExtensions::GoToNextContinueMarker(nullptr);
    TimeLineExtensions::GoToNextContinueMarker(director);  // no cutscene
    Lengthen(2.0f);
    Play();
    Step();
    // Half a second is neither the start nor the end, so a wrong jump to either would show.
    director->SetTime(0.5f);
    TimeLineExtensions::GoToNextContinueMarker(director);  // no marker track
    markers = &AddTrack("Markers", Engine::TrackKind::Marker, "Marker");
    TimeLineExtensions::GoToNextContinueMarker(director);  // an empty one
    EXPECT_FLOAT_EQ(director->Time(), 0.5f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
