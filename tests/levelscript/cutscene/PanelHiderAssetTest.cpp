/*
 * Plays a panel clip on a real director and checks that the panel bound to the track holds hide
 * tokens only while the clip runs, and that binding another panel mid-clip moves the hiding over
 * to it.
 */
#include <gtest/gtest.h>

#include "frame/ui/PanelHider.h"
#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/PanelHiderAsset.h"
#include "platform/ui/CanvasGroup.h"

namespace Testing {
namespace {

using Shared::Helpers::UI::PanelHider;

TEST(PanelHiderTrackKind, IsKnownToCutsceneFiles) {
    Engine::TimelineTrackKind kind;
    Engine::ReadContext read("test");
    EXPECT_TRUE(
        Engine::TimelineTrackKind::ReadFrom(Engine::Json(MainProject::PANEL_HIDER_TRACK), kind, read));
}

class PanelHiderAssetTest : public CutsceneTestWorld {
protected:
    PanelHider& MakePanel(const std::string& name) {
        Engine::SceneObject& object = Make(name);
        object.AddComponent<Engine::CanvasGroup>();
        return object.AddComponent<PanelHider>();
    }
};

// The clip covers 0.25 s to 1.25 s. One frame after Play is before it, half a second more is
// inside it, and a further second lands near 1.53 s, past the clip yet within the 2 s cutscene.
TEST_F(PanelHiderAssetTest, TheClipHidesItsPanelWhileItPlaysAndARebindShowsTheFormerOne) {
    Engine::TimelineTrack& track =
        AddTrack("Panels", Engine::TrackKind::Game, MainProject::PANEL_HIDER_TRACK);
    AddClip<MainProject::PanelHiderAsset>(track, 0.25f, 1).InstantHide = true;
    Lengthen(2.0f);
    PanelHider& joystick = MakePanel("Joystick");
    PanelHider& counters = MakePanel("Counters");
    Load();
    director->SetGenericBinding(0, &joystick.GetObject());
    Play();
    Step();
    EXPECT_FALSE(joystick.HasHideTokens()) << "before the clip";
    Seconds(0.5f);
    EXPECT_TRUE(joystick.HasHideTokens());
    director->SetGenericBinding(0, &counters.GetObject());
    Step();
    EXPECT_FALSE(joystick.HasHideTokens());
    EXPECT_TRUE(counters.HasHideTokens());
    Seconds(1.0f);
    EXPECT_FALSE(counters.HasHideTokens()) << "after the clip";
}

}  // namespace
}  // namespace Testing
