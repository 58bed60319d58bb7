/*
 * Checks that the player clip switches the player's input off while it runs and back on however it
 * ends. The clip is checked against the input controller of the current game context, so no unit
 * is spawned and no track is bound. Each case plays the cutscene afresh, ends it in one way and
 * looks at the input.
 */
#include <gtest/gtest.h>

#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/UserUnitTimelineAsset.h"
#include "platform/core/Time.h"
#include "units/control/UserInputController.h"

namespace Testing {
namespace {

class UserUnitTimelineAssetTest : public CutsceneTestWorld {
protected:
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        AddClip<MainProject::UserUnitTimelineAsset>(
            AddTrack("Player", Engine::TrackKind::Game, MainProject::USER_UNIT_TIMELINE_TRACK), 0, 2);
        input = MainProject::InGameContext::Current->UserInputController;
        ASSERT_NE(input, nullptr);
    }

    MainProject::UserInputController* input = nullptr;
};

// The stick comes back whatever ends the clip, a menu pause (time standing still) included.
TEST_F(UserUnitTimelineAssetTest, ThePlayerClipTakesTheStickAndGivesItBackWhenItsBehaviourPausesOrGoes) {
    enum class End { Pause, Stop, StopInMenuPause, ClipEnds };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"the director pauses", End::Pause},
        {"the director stops", End::Stop},
        {"it stops while the game is paused in a menu", End::StopInMenuPause},
        {"the clip ends", End::ClipEnds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        Seconds(0.5f);
        EXPECT_FALSE(input->IsActive);
        // Nothing is stepped after a pause or a stop, so the input has to come back within that
        // call.
        switch (c.end) {
            case End::Pause:
                director->Pause();
                break;
            case End::Stop:
                director->Stop();
                break;
            case End::StopInMenuPause:
                Engine::Time::SetTimeScale(0);
                Seconds(0.5f);
                EXPECT_FALSE(input->IsActive) << "a frozen cutscene keeps the stick";
                director->Stop();
                // The time scale is global, so it is restored before the next case plays.
                Engine::Time::SetTimeScale(1);
                break;
            case End::ClipEnds:
                // 0.5 s and 2 s make 2.5 s, past the clip's end at 2 s.
                Seconds(2.0f);
                break;
        }
        EXPECT_TRUE(input->IsActive);
        director->Stop();
    }
}

}  // namespace
}  // namespace Testing
