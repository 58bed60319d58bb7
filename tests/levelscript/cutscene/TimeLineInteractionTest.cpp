/*
 * Runs a TimeLineInteraction on a director and checks how it ends. Starting it parents the player
 * to the director and plays the cutscene; ending it, by whichever way comes first, takes the
 * player off again, clears the track's binding and reports completion once. The fixture loads the
 * cutscene and spawns the player, and both tests start interactions through the same helper, which
 * counts completions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "levelscript/cutscene/CutsceneTestWorld.h"
#include "levelscript/cutscene/TimeLineInteraction.h"
#include "levelscript/cutscene/TimelineBindings.h"
#include "levelscript/cutscene/UnitTimelineAsset.h"

namespace Testing {
namespace {

using MainProject::TimelineExtensions;
using MainProject::TimeLineInteraction;

/// A one-second cutscene with a unit clip over its whole length.
class TimeLineInteractionTest : public CutsceneTestWorld {
protected:
    void SetUp() override {
        CutsceneTestWorld::SetUp();
        AddClip<MainProject::UnitTimelineAsset>(
            AddTrack("Unit", Engine::TrackKind::Game, MainProject::UNIT_TIMELINE_TRACK), 0, 1);
        Load();
        player = &Spawn("templates/units/Player", {0, 0, 0});
        Step();
    }

    std::shared_ptr<TimeLineInteraction> Start(bool canBeInterrupted = true) {
        auto interaction = std::make_shared<TimeLineInteraction>(player, director, canBeInterrupted);
        // Subscribing before Start means a completion raised while starting would be counted too.
        interaction->OnComplete.Subscribe(this, [this] { ++completions; });
        interaction->Start();
        return interaction;
    }

    bool Parented() const { return player->GetTransform().Parent() == &director->GetTransform(); }

    MainProject::UnitPart::UnitObject* player = nullptr;
    int completions = 0;
};

TEST_F(TimeLineInteractionTest, TheInteractionEndsOnceByTheCutscenesEndAnInterruptOrARelease) {
    enum class End { CutsceneEnds, Interrupt, Release };
    struct Case {
        const char* name;
        End end;
        bool directorPlaysOn;
    };
    const Case cases[] = {
        {"the cutscene reaches its end", End::CutsceneEnds, false},
        {"interrupted: the cutscene stops", End::Interrupt, false},
        {"released: the cutscene plays on without the unit", End::Release, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        const auto interaction = Start();
        EXPECT_TRUE(director->IsPlaying());
        EXPECT_TRUE(Parented());
        Seconds(0.5f);
        ASSERT_FALSE(interaction->IsCompleted());
        switch (c.end) {
            case End::CutsceneEnds:
                // 0.5 s and 0.6 s make 1.1 s, just past the one-second cutscene.
                Seconds(0.6f);
                break;
            case End::Interrupt:
                interaction->Interrupt();
                break;
            case End::Release:
                interaction->Release();
                break;
        }
        EXPECT_TRUE(interaction->IsCompleted());
        EXPECT_EQ(director->IsPlaying(), c.directorPlaysOn);
        EXPECT_FALSE(Parented());
        EXPECT_EQ(director->GetGenericBinding(0), nullptr);
        // Both late calls and a further frame come after the end, so the count of 1 below shows
        // that a finished interaction does not report again.
        interaction->Interrupt();
        interaction->Release();
        Step();
        EXPECT_EQ(completions, 1);
        // After Release the director is still playing, and it has to be stopped before the next
        // case starts.
        director->Stop();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TimeLineInteractionTest, StartingPlaysTheCutsceneFromItsStartAndTheInterruptFlagIsAsGiven) {
    director->Play();
    Seconds(0.5f);
    const auto interaction = Start(false);
    // No frame runs between Start and this check, so the time is exactly the start, not the 0.5 s
    // already played.
    EXPECT_FLOAT_EQ(director->Time(), 0.0f);
    EXPECT_FALSE(interaction->CanBeInterruptedNow());
    EXPECT_TRUE(Start(true)->CanBeInterruptedNow());
}

}  // namespace
}  // namespace Testing
