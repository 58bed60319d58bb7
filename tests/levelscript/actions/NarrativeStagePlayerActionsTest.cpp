/*
 * Plays script actions that work on the player, the player's car or the fires, and checks what
 * they change when stage 2 of a three-stage script starts and, for some, when it ends. A test
 * builds the world with BuildWith, sets the state the action is to meet, and calls
 * StartActionStage. It then reads the outcome from the user controller, the fire controller, the
 * player's stats or the car's body. The preparation has to come before StartActionStage, because
 * the action runs in there.
 */
#include <gmock/gmock.h>

#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "levelscript/actions/NarrativeStageHeldSwitches.h"
#include "levelscript/actions/NarrativeStagePlayerCarActions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/FakeUnit.h"
#include "support/ScriptWorld.h"
#include "units/control/UserUnitController.h"
#include "units/fire/FlammableController.h"
#include "units/stats/UnitStatsBase.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::InGameContext;

/// A player body with stats that may sit in a car.
class SeatedUnit : public FakeUnit {
public:
    // The seat is a plain pointer, so a test can put the player in a car without any boarding
    // steps, and a call of SetCurrentCar(nullptr) is directly visible in `car`.
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::UnitPart::IUnitStats* Stats() const override { return stats; }
    void SetCurrentCar(MainProject::CarObject* value) override { car = value; }
    MainProject::CarObject* car = nullptr;
    MainProject::UnitPart::IUnitStats* stats = nullptr;
};

/// Stage 2 of three carries the action; the player (and its car when `driving`) exist before it starts.
class NarrativeStagePlayerActionsTest : public ScriptWorld {
protected:
    static constexpr double FRAME = 0.02;

    // Adds the action beside the components StageObject already gives stage 2, then creates the
    // player and the car while stage 1 is still running. The car exists in each test; `driving`
    // only decides whether the player sits in it.
    void BuildWith(Json action, bool driving, std::vector<Json> more = {}) {
        Json stage = StageObject(2, 3);
        stage["components"].push_back(action);
        Build(3, {}, {Json(), stage}, std::move(more));
        Engine::SceneObject& body = Make("Player");
        player = &body.AddComponent<SeatedUnit>();
        player->stats = &body.AddComponent<MainProject::UnitPart::UnitStatsBase>();
        Engine::SceneObject& carObject = Make("Car");
        car = &carObject.AddComponent<MainProject::CarObject>();
        carBody = &carObject.AddComponent<Engine::Rigidbody>();
        // Nothing supports the car, so without this it would fall while the frames run.
        carBody->UseGravity = false;
        if (driving) {
            player->car = car;
        }
        // The counter is not reset by a rebuild, so a test that calls BuildWith more than once
        // would add up the brakes of its builds.
        car->ForceBrake.Subscribe(this, [this] { ++brakes; });
        Step(1, FRAME);
        User().SetTarget(player->CurrentUnitProxy());
    }

    void StartActionStage() {
        Stage(1).CompleteStage();
        Step(1, FRAME);
        ASSERT_TRUE(Stage(2).IsActive());
    }

    // Looked up at each call instead of being kept in the fixture, because the looping tests
    // rebuild the world. It needs a current context, so it is for use after SetUp.
    static MainProject::UserUnitController& User() { return *InGameContext::Current->UserUnitController; }
    static MainProject::FirePart::FlammableController& Fires() {
        return *InGameContext::Current->FlammableController;
    }

    SeatedUnit* player = nullptr;
    MainProject::CarObject* car = nullptr;
    Engine::Rigidbody* carBody = nullptr;
    int brakes = 0;
};

TEST_F(NarrativeStagePlayerActionsTest, FirePauseHoldsForTheStage) {
    struct Case {
        bool onStart, onEnd;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onStart);
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageActionFlammableControl"},
                   {"onStartPauseFlammableUpdate", c.onStart},
                   {"onEndPauseFlammableUpdate", c.onEnd}},
                  false);
        // Starting from the opposite state shows that the action makes the switch: with onStart
        // true the pause goes from false to true at the start, then to false at the end.
        Fires().SetPauseFlammableUpdate(!c.onStart);
        StartActionStage();
        EXPECT_EQ(Fires().PauseFlammableUpdate(), c.onStart);
        Stage(2).CompleteStage();
        EXPECT_EQ(Fires().PauseFlammableUpdate(), c.onEnd);
    }
}

TEST_F(NarrativeStagePlayerActionsTest, TheRespawnTargetIsClearedAtTheEndOnlyWhenHeldForTheStage) {
    struct Case {
        bool onlyOnStage;
        bool otherSetsMeanwhile;
        bool targetKeptAfterwards;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onlyOnStage << c.otherSetsMeanwhile);
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageActionRegisterSpawnPoint"},
                   {"spawnTransform", 100},
                   {"onlyOnStage", c.onlyOnStage}},
                  false,
                  {{{"name", "Point"}, {"id", 100}, {"position", {7, 0, 9}}},
                   {{"name", "Other"}, {"id", 101}, {"position", {-5, 0, 1}}}});
        StartActionStage();
        EXPECT_EQ(User().RespawnPosition(), Engine::Vector3(7, 0, 9));
        if (c.otherSetsMeanwhile) {
            // A later registration replaces the one made by the stage. With onlyOnStage the end of
            // the stage clears this newer target too, as the third case expects.
            User().RegisterRespawnTarget(&Object("Other").GetTransform());
        }
        // Read after the possible replacement, so it is the position in force just before the end:
        // (7, 0, 9) or (-5, 0, 1). A cleared target shows up as a different position.
        const Engine::Vector3 held = User().RespawnPosition();
        Stage(2).CompleteStage();
        EXPECT_EQ(User().RespawnPosition() == held, c.targetKeptAfterwards);
    }
}

TEST_F(NarrativeStagePlayerActionsTest, StopCarBrakesAndKeepsAboutSixtyPercentOfTheSpeedAfterHalfASecond) {
    BuildWith({{"type", "NarrativeStageActionStopCar"}}, true);
    carBody->SetVelocity({10, 0, 0});
    StartActionStage();
    EXPECT_EQ(brakes, 1);
    Step(2, FRAME);
    Stage(2).CompleteStage();  // the braking outlives its stage
    // With the one frame in StartActionStage and the two above, 43 frames of 0.02 s have passed,
    // or 0.86 s, which is well beyond the half second. The accepted speed is 5.85 to 6.15.
    Step(40, FRAME);
    EXPECT_NEAR(carBody->Velocity().x, 10 * 0.6f, 0.15f);
}

TEST_F(NarrativeStagePlayerActionsTest, StopCarOnFootDoesNothing) {
    BuildWith({{"type", "NarrativeStageActionStopCar"}}, false);
    carBody->SetVelocity({10, 0, 0});
    StartActionStage();
    Step(40, FRAME);
    EXPECT_EQ(brakes, 0);
    EXPECT_NEAR(carBody->Velocity().x, 10, 1e-3f);
}

TEST_F(NarrativeStagePlayerActionsTest, UserOptionsChangeTheCarRuleOnlyWithChange) {
    struct Case {
        bool change, value, expected;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.change << c.value);
        TearDown();
        SetUp();
        // The request to get out is on although the player is on foot, so these cases also cover
        // it with no car to leave.
        BuildWith({{"type", "NarrativeStageActionUserUnitOptions"},
                   {"canGetInTheCars", {{"Change", c.change}, {"Value", c.value}}},
                   {"getOutFromCar", true}},
                  false);
        // The first case offers Value false with Change false, so this true must survive. In the
        // second, Change is on and the same Value turns it to false.
        player->stats->SetCanGetInTheCars(true);
        StartActionStage();
        EXPECT_EQ(player->stats->CanGetInTheCars(), c.expected);
    }
}

TEST_F(NarrativeStagePlayerActionsTest, UserOptionsTakeThePlayerOutOnlyWhenTheCarLetsItOut) {
    struct Case {
        const char* name;
        bool getOut, allowGetOut, expectOut;
    } cases[] = {
        {"asked and allowed", true, true, true},
        {"the car keeps its driver", true, false, false},
        {"not asked", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageActionUserUnitOptions"}, {"getOutFromCar", c.getOut}}, true);
        car->AllowGetOut = c.allowGetOut;
        // BuildWith filled in only the player's side of the seat; this tells the car who drives
        // it, before the action asks it to let the player out.
        car->SetDriver(player);
        StartActionStage();
        // Getting out is given 40 frames, 0.8 s, before the seat is read. In the two cases that
        // expect no exit, the same wait shows that the player really stays.
        Step(40, FRAME);
        EXPECT_EQ(player->car == nullptr, c.expectOut);
    }
}

}  // namespace
}  // namespace Testing
