/*
 * Checks a trigger that completes stage 2 of a three-stage script when the player enters it.
 * BuildWith makes the script, the trigger, a player with a child collider, and a car; the tests
 * then call OnTriggerEnter directly with one of the colliders, so no physics contact is needed.
 * Whether the stage completes depends on the collider, the detection kind, the current stage and
 * the unit held by UserUnitController.
 */
#include <gmock/gmock.h>

#include <string>

#include "citylife/cars/CarObject.h"
#include "levelscript/script/NarrativeTriggerUserEntered.h"
#include "platform/physics/BoxCollider.h"
#include "support/FakeUnit.h"
#include "support/ScriptWorld.h"
#include "units/control/UserUnitController.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::NarrativeTriggerUserEntered;

/// A player body that may sit in a car.
class DrivingUnit : public FakeUnit {
public:
    // Null means the player is on foot, which is how each world starts.
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::CarObject* car = nullptr;
};

class NarrativeTriggerUserEnteredTest : public ScriptWorld {
protected:
    /// Stage 2 of three carries the trigger; the script is at stage 1 (or 2 when `atTriggerStage`).
    void BuildWith(float delay, int detection, bool atTriggerStage) {
        Build(3, {}, {},
              {{{"name", "Trigger"},
                {"id", 100},
                {"components", Json::array({{{"type", "NarrativeTriggerUserEntered"},
                                             {"delay", delay},
                                             {"stageToComplete", 2},
                                             {"detectionType", detection}}})}}});
        trigger = Object("Trigger").GetComponent<NarrativeTriggerUserEntered>();
        Engine::SceneObject& body = Make("PlayerBody");
        player = &body.AddComponent<DrivingUnit>();
        bodyCollider = &body.AddComponent<Engine::BoxCollider>();
        // This collider sits on a child object, so it belongs to the player without being the
        // body's own collider.
        childCollider = &Make("Hand", &body).AddComponent<Engine::BoxCollider>();
        Engine::SceneObject& carObject = Make("Car");
        car = &carObject.AddComponent<MainProject::CarObject>();
        carCollider = &carObject.AddComponent<Engine::BoxCollider>();
        // The first frame brings the script to S1. Reaching S2 takes the completion of stage 1 and
        // one more frame.
        Step();
        if (atTriggerStage) {
            Stage(1).CompleteStage();
            Step();
        }
        MainProject::InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
    }

    NarrativeTriggerUserEntered* trigger = nullptr;
    DrivingUnit* player = nullptr;
    Engine::Collider* bodyCollider = nullptr;
    Engine::Collider* childCollider = nullptr;
    MainProject::CarObject* car = nullptr;
    Engine::Collider* carCollider = nullptr;
};

// Kind 0 completes the stage only while it is the active one; kind 100 also completes it ahead of
// its turn. While the player drives, the car's collider counts in place of the body's.
TEST_F(NarrativeTriggerUserEnteredTest, OnlyThePlayersActiveBodyCompletesTheStageWhenTheKindAllows) {
    enum Collider { Body, Child, CarWhileDriving, BodyWhileDriving };
    struct Case {
        const char* name;
        int detection;
        bool atTriggerStage;
        Collider entering;
        bool completes;
    } cases[] = {
        {"own stage, the body", 0, true, Body, true},
        {"own stage not yet active", 0, false, Body, false},
        {"any stage, before its stage", 100, false, Body, true},
        {"a child collider of the body", 0, true, Child, false},
        {"the car the player drives", 0, true, CarWhileDriving, true},
        {"the body while it drives", 0, true, BodyWhileDriving, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // With a delay of -1 the stage completes inside the OnTriggerEnter call, so the result is
        // checked without a Step.
        BuildWith(-1, c.detection, c.atTriggerStage);
        const bool driving = c.entering == CarWhileDriving || c.entering == BodyWhileDriving;
        if (driving) {
            player->car = car;
            // The unit was made the target before it had a car. It is released and set again so
            // that the controller takes it over with the car in place.
            MainProject::InGameContext::Current->UserUnitController->SetTarget({});
            MainProject::InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
        }
        Engine::Collider* entering = c.entering == Child             ? childCollider
                                     : c.entering == CarWhileDriving ? carCollider
                                                                     : bodyCollider;
        trigger->OnTriggerEnter(*entering);
        EXPECT_EQ(Stage(2).IsEnded(), c.completes);
    }
}

TEST_F(NarrativeTriggerUserEnteredTest, AnEarlyCompletionLetsTheScriptPassTheStageInTheNextFrame) {
    BuildWith(-1, 100, false);
    trigger->OnTriggerEnter(*bodyCollider);
    // Both stages have now ended, but the script still moves one stage a frame: S2 is current for
    // one frame before S3.
    Stage(1).CompleteStage();
    Step();
    EXPECT_EQ(CurrentName(), "S2");
    Step();
    EXPECT_EQ(CurrentName(), "S3");
}

TEST_F(NarrativeTriggerUserEnteredTest, APositiveDelayCompletesOnceAfterItsGameSeconds) {
    BuildWith(0.5f, 0, true);
    int completions = 0;
    // Only changes to true are counted, so resetting the flag by hand further down does not alter
    // the total.
    Stage(2).OnChangeEnded.Subscribe(this, [&completions](bool ended) { completions += ended ? 1 : 0; });
    trigger->OnTriggerEnter(*bodyCollider);
    Step(10);
    // A second entry during the wait must not restart it. The delay of 0.5 s is about 30 frames;
    // restarted at frame 10 it would end near frame 40, after the check at frame 35.
    trigger->OnTriggerEnter(*bodyCollider);
    EXPECT_FALSE(Stage(2).IsEnded());
    Step(25);
    EXPECT_TRUE(Stage(2).IsEnded());
    // Even a second visit later starts no second delayed completion.
    Stage(2).SetIsEnded(false);
    trigger->OnTriggerEnter(*bodyCollider);
    Step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(NarrativeTriggerUserEnteredTest, NoPlayerUnitMeansNoCompletion) {
    // Stage 2 is active and the kind accepts any stage, so the missing player unit is what
    // prevents the completion.
    BuildWith(-1, 100, true);
    MainProject::InGameContext::Current->UserUnitController->SetTarget({});
    trigger->OnTriggerEnter(*bodyCollider);
    EXPECT_FALSE(Stage(2).IsEnded());
}

}  // namespace
}  // namespace Testing
