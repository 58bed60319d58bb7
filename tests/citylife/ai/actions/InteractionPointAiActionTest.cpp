/*
 * Follows a citizen's visit to a tagged point: the search, the hold on the point, the arrival, the
 * running interaction and the ways out of it. The point and the interaction are fakes that count
 * starts and interrupts, while the point's occupant set shows whether it is still held. Arrival is
 * staged by moving the unit to where its walk would end, because the fake navigation only answers
 * path questions. Settings on a fake point must be in place before the action reaches the step
 * that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActionTestWorld.h"
#include "citylife/ai/actions/InteractionPointAiAction.h"
#include "citylife/citizens/UnitInteractionPoint.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Time.h"
#include "units/interactions/InteractionBase.h"

namespace {

using Engine::Vector3;
using MainProject::InteractionBase;
using MainProject::InteractionPointAiAction;
using MainProject::InteractionPointAiActionConfig;
using MainProject::UnitInteractionPoint;

/// An activity that completes when the test says, or a few frames after an interrupt when it is slow to
/// stand up.
class TestInteraction : public InteractionBase {
public:
    bool CanBeInterruptedNow() const override { return interruptible; }
    // With no frames to stop, the interaction completes inside this call. Otherwise it stays
    // incomplete until enough calls of Tick have followed.
    void Interrupt() override {
        ++interrupts;
        if (framesToStop == 0) {
            SetIsCompleted(true);
        }
    }
    /// One frame of standing up after an interrupt.
    void Tick() {
        // The count goes down only after an interrupt and stops at completion. From 3 it goes 2,
        // 1, 0, and the third call completes the interaction.
        if (interrupts > 0 && !IsCompleted() && --framesToStop <= 0) {
            SetIsCompleted(true);
        }
    }

    bool interruptible = true;
    int framesToStop = 0;
    int interrupts = 0;
};

/// A point that lets units in while `open` says so, and starts a test interaction.
class TestPoint : public UnitInteractionPoint {
public:
    bool CanInteract(const MainProject::UnitPart::IUnit&) const override { return open(); }
    // Makes a fresh interaction for each start and keeps a shared hold on it, so a test can drive
    // the one the action is using. The stop count is copied here, so a change to the point's own
    // count after the start has no effect on a running interaction.
    std::shared_ptr<InteractionBase> StartInteraction(MainProject::UnitPart::IUnit&) override {
        ++starts;
        interaction = std::make_shared<TestInteraction>();
        interaction->framesToStop = framesToStop;
        return interaction;
    }
    void StopCurrentInteraction() override {}

    std::function<bool()> open = [] { return true; };
    int starts = 0;
    int framesToStop = 0;
    std::shared_ptr<TestInteraction> interaction;
};

/// A citizen at the origin among benches tagged "bench".
class InteractionPointAiActionTest : public Testing::ActionTestWorld {
protected:
    void SetUp() override {
        ActionTestWorld::SetUp();
        unit = &Actor("Citizen", {0, 0, 0});
        asset.TargetObjectsTag = &bench;
    }
    // The tag in the container is what lets the action's search find the point, so a test that is
    // done with a point takes the tag away again.
    TestPoint& Point(Vector3 at) {
        Engine::SceneObject& object = Make("Bench");
        object.GetTransform().SetPosition(at);
        TestPoint& point = object.AddComponent<TestPoint>();
        MainProject::InGameContext::Current->Container->AddTag(&point, &bench);
        return point;
    }
    /// Starts the action and puts the unit where its walk would end, so the walk ends.
    void StartAndArrive(InteractionPointAiAction& action, Vector3 at) {
        action.Start();
        unit->GetTransform().SetPosition(at);
        RunFrames(action, 1);
    }

    MainProject::ObjectTag bench;
    InteractionPointAiActionConfig asset;
    Testing::ActorUnit* unit = nullptr;
};

TEST_F(InteractionPointAiActionTest, FindsTheNearestFreePointThatLetsTheUnitInWithinReach) {
    struct Case {
        const char* name;
        std::vector<float> distances;
        std::vector<bool> open;
        int occupied;  // index of a point someone else holds, or -1
        int expected;  // index found, or -1
    };
    // The reach is 20 and includes its end: 19 and 20 are found, 21 is not. Two points at 5 give
    // index 1, so an equal distance must replace the earlier choice.
    const Case cases[] = {
        {"19 units away is found", {19}, {true}, -1, 0},
        {"21 units away is not", {21}, {true}, -1, -1},
        {"exactly at the reach", {20}, {true}, -1, 0},
        {"the nearer of two", {12, 5}, {true, true}, -1, 1},
        {"a refusing point is passed over", {5, 12}, {false, true}, -1, 1},
        {"a held point is passed over", {5, 12}, {true, true}, 0, 1},
        {"a later point as near replaces the earlier", {5, 5}, {true, true}, -1, 1},
    };
    for (const Case& c : cases) {
        std::vector<TestPoint*> points;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            points.push_back(&Point({c.distances[i], 0, 0}));
            // Captured by value, since the point calls the function after this pass of the loop is
            // over.
            const bool open = c.open[i];
            points.back()->open = [open] { return open; };
        }
        Testing::ActorUnit& other = Actor("Other", {50, 0, 0});
        // An occupant other than the searching unit makes the point held, although it would still
        // let the unit in.
        if (c.occupied >= 0) {
            points[static_cast<size_t>(c.occupied)]->Occupants.insert(other.CurrentUnitProxy());
        }
        InteractionPointAiAction action(*unit, asset);
        EXPECT_EQ(action.FindPoint(), c.expected >= 0 ? points[static_cast<size_t>(c.expected)] : nullptr)
            << c.name;
        // The benches stay in the world, so without this the next case would also find the points
        // of this one.
        for (TestPoint* point : points) {
            MainProject::InGameContext::Current->Container->RemoveTag(point, &bench);
        }
    }
}

TEST_F(InteractionPointAiActionTest, AUnitThatCannotReachTheStartGivesUpButKeepsThePointUntilReset) {
    TestPoint& point = Point({6, 0, 0});
    // The start is out of reach: paths end 1.5 short of it, more than the square root of 2.
    navigation.pathEnd = [](Vector3 goal) { return goal + Vector3(0, 0, 1.5f); };
    InteractionPointAiAction action(*unit, asset);
    // The unit is put at the end of its path, not at the point. The gap of 1.5 is 2.25 when
    // squared, over the limit of 2, so the interaction must not start.
    StartAndArrive(action, {6, 0, 1.5f});
    RunFrames(action, 2);
    EXPECT_TRUE(action.IsNotInProgress());
    EXPECT_EQ(point.starts, 0);
    EXPECT_EQ(point.Occupants.size(), 1u) << "still held";
    // Ending the action does not free the point; the occupant leaves with the reset.
    action.Reset();
    EXPECT_TRUE(point.Occupants.empty());
}

TEST_F(InteractionPointAiActionTest, APointRefusingAtArrivalIsGivenOneSecond) {
    struct Case {
        const char* name;
        float opensAfter;  // game seconds after the arrival; negative: never
        int starts;
    };
    // The first point opens after 0.5 seconds, yet its start is expected no earlier than 0.9. The
    // action thus has to wait out its second before asking again, rather than start as soon as the
    // point opens.
    const Case cases[] = {{"accepts a second later", 0.5f, 1}, {"still refuses", -1.0f, 0}};
    for (const Case& c : cases) {
        TestPoint& point = Point({3, 0, 0});
        InteractionPointAiAction action(*unit, asset);
        action.Start();
        ASSERT_EQ(action.HeldPoint(), &point) << c.name;
        float arrival = -1.0f;
        // Reads the arrival time by reference, so setting that variable later switches the point
        // from open to refusing without replacing the function.
        point.open = [&] {
            // Open while the unit looks for it; refuses at the arrival; then as the case says.
            if (arrival < 0.0f) {
                return true;
            }
            return c.opensAfter >= 0.0f && Engine::Time::GameTime() >= arrival + c.opensAfter;
        };
        unit->GetTransform().SetPosition({3, 0, 0});
        // Taken after the move and before the next frame, so the first question asked on arrival
        // already meets a refusal.
        arrival = Engine::Time::GameTime();
        RunUntil(
            action, [&] { return point.starts > 0; }, 60);
        EXPECT_EQ(point.starts, c.starts) << c.name;
        if (c.starts == 0) {
            EXPECT_TRUE(action.IsNotInProgress()) << c.name;
            EXPECT_TRUE(point.Occupants.empty()) << c.name << ": freed";
        } else {
            // The 0.1 below a full second allows for the length of a frame.
            EXPECT_GE(Engine::Time::GameTime(), arrival + 0.9f) << c.name << ": after the wait";
            point.interaction->SetIsCompleted(true);
            RunFrames(action, 2);
            EXPECT_TRUE(action.IsNotInProgress()) << c.name;
            EXPECT_TRUE(point.Occupants.empty()) << c.name << ": freed at the end";
        }
        // The point's function refers to variables of this pass, so the next case's search must
        // not come across it.
        MainProject::InGameContext::Current->Container->RemoveTag(&point, &bench);
        unit->GetTransform().SetPosition({0, 0, 0});
    }
}

TEST_F(InteractionPointAiActionTest, AnInterruptWaitsFrameByFrameForTheInteractionToComplete) {
    TestPoint& point = Point({3, 0, 0});
    // Must be set before the start, when the interaction takes its copy.
    point.framesToStop = 3;
    InteractionPointAiAction action(*unit, asset);
    StartAndArrive(action, {3, 0, 0});
    RunFrames(action, 1);
    ASSERT_EQ(point.starts, 1);
    point.interaction->interruptible = false;
    EXPECT_FALSE(action.CanBeInterruptedNow()) << "the interaction holds the unit";
    point.interaction->interruptible = true;
    ASSERT_TRUE(action.CanBeInterruptedNow());
    action.Interrupt();
    // The action is updated before the interaction ticks, so all three updates see it incomplete
    // and keep the point. The third tick completes it, and the update after the loop is the first
    // that can free the point.
    for (int frame = 0; frame < 3; ++frame) {
        action.Update();
        EXPECT_EQ(point.Occupants.size(), 1u) << "frame " << frame;
        EXPECT_FALSE(action.IsNotInProgress()) << "frame " << frame;
        point.interaction->Tick();
    }
    // One request is enough: the updates that wait for completion must not repeat it.
    EXPECT_EQ(point.interaction->interrupts, 1);
    action.Update();
    EXPECT_TRUE(point.Occupants.empty()) << "freed once completed";
    RunFrames(action, 3);
    EXPECT_TRUE(action.IsNotInProgress());
}

TEST_F(InteractionPointAiActionTest, ResetAndDisposeStopARunningInteractionAndFreeThePoint) {
    for (const bool dispose : {false, true}) {
        TestPoint& point = Point({3, 0, 0});
        InteractionPointAiAction action(*unit, asset);
        StartAndArrive(action, {3, 0, 0});
        RunFrames(action, 1);
        ASSERT_EQ(point.starts, 1);
        if (dispose) {
            action.Dispose();
        } else {
            action.Reset();
        }
        // With no frames to stop, the interrupt completes at once. No update follows, so both ways
        // out have to free the point within the call itself.
        EXPECT_EQ(point.interaction->interrupts, 1) << dispose;
        EXPECT_TRUE(point.Occupants.empty()) << dispose;
        MainProject::InGameContext::Current->Container->RemoveTag(&point, &bench);
        unit->GetTransform().SetPosition({0, 0, 0});
    }
}

}  // namespace
