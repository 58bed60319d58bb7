/*
 * Checks the actions that show the player the way: which guide receives the target, when it is
 * cleared, and how the pick-a-car tutorial moves on from the car to the target. BuildWith puts one
 * action on stage 2, with or without a route guide, and makes a fake unit the user's target.
 * StartActionStage then moves the level into that stage. The results are read through ArrowTarget
 * and GpsTarget, where null means that nothing is being pointed at.
 */
#include <gmock/gmock.h>

#include "citylife/cars/CarObject.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "levelscript/actions/NarrativeStageGuidanceActions.h"
#include "levelscript/actions/NarrativeStagePickCarTutorial.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "levelscript/guidance/GPSController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/FakeUnit.h"
#include "support/ScriptWorld.h"
#include "units/control/UserUnitController.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::InGameContext;
using MainProject::NarrativeStagePickCarTutorial;
using State = NarrativeStagePickCarTutorial::CurrentState;

// A unit whose current car the test sets directly; null means that it is on foot.
class WalkingUnit : public FakeUnit {
public:
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::CarObject* car = nullptr;
};

/// Stage 2 of three carries the action. "Target" (id 100), "Car" (id 101) and, when asked, a route guide
/// "Gps" (id 102) are in the level; the player stands `playerX` metres from the car.
class NarrativeStageGuidanceActionsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        // visualTransform refers to the Visual child by its id, so the two numbers have to stay
        // equal.
        content.Write("templates/Arrow", R"({"type": "Template", "root": {"name": "Arrow",
            "components": [{"type": "DestinationArrow", "visualTransform": 2}],
            "children": [{"name": "Visual", "id": 2}]}})");
        content.Write("configs/Game", R"({"type": "GameConfig", "ArrowTemplate": "templates/Arrow"})");
        Game::GameConfig = Engine::AssetDatabase::Load<GameConfig>("configs/Game");
    }
    void TearDown() override {
        // The config pointer is global and would otherwise still be set after this fixture's world
        // has gone.
        Game::GameConfig = nullptr;
        ScriptWorld::TearDown();
    }

    // The car has no position of its own and is taken to stand at the origin, so playerX is also
    // the distance to it. The default of 3 leaves the player beside the car, while the target lies
    // at x = 50.
    void BuildWith(Json action, bool withGps, float playerX = 3) {
        Json stage = StageObject(2, 3);
        // The action refers to the guide by id 102; the object with that id is added below under
        // the same condition.
        if (withGps) {
            action["gpsController"] = 102;
        }
        stage["components"].push_back(action);
        std::vector<Json> more = {{{"name", "Target"}, {"id", 100}, {"position", {50, 0, 0}}},
                                  {{"name", "Car"}, {"id", 101}}};
        if (withGps) {
            more.push_back(
                {{"name", "Gps"}, {"id", 102}, {"components", Json::array({{{"type", "GPSController"}}})}});
        }
        Build(3, {}, {Json(), stage}, more);
        Engine::SceneObject& body = Make("Player");
        body.GetTransform().SetPosition({playerX, 0, 0});
        player = &body.AddComponent<WalkingUnit>();
        Object("Car").AddComponent<MainProject::CarObject>();
        Step();
        User().SetTarget(player->CurrentUnitProxy());
        Step();
    }

    void StartActionStage() {
        // Completing stage 1 does not enter stage 2 by itself; the Step after it does.
        Stage(1).CompleteStage();
        Step();
        ASSERT_TRUE(Stage(2).IsActive());
    }

    static MainProject::UserUnitController& User() { return *InGameContext::Current->UserUnitController; }
    /// Where the arrow points straight, or null.
    static Engine::Transform* ArrowTarget() {
        // A missing controller, a missing arrow and an arrow without a target all read as null, so
        // a test may ask before anything has pointed anywhere.
        MainProject::ArrowController* arrows = InGameContext::Current->ArrowController;
        MainProject::DestinationArrow* arrow = arrows != nullptr ? arrows->Arrow() : nullptr;
        return arrow != nullptr ? arrow->Target() : nullptr;
    }
    Engine::Transform* GpsTarget() const {
        // Works only in a level built with the guide, since the "Gps" object has to exist.
        return Object("Gps").GetComponent<MainProject::GPSController>()->Target();
    }
    Engine::Transform* Named(const char* name) const { return &Object(name).GetTransform(); }

    WalkingUnit* player = nullptr;
};

// The same action runs once without and once with a guide, and only the guide in use is read.
// Ending the stage has to clear it in both cases.
TEST_F(NarrativeStageGuidanceActionsTest, MoveToTransformRoutesThroughTheGuideWhenThereIsOneElseTheArrow) {
    for (bool withGps : {false, true}) {
        SCOPED_TRACE(withGps);
        TearDown();
        SetUp();
        BuildWith({{"type", "NarrativeStageActionMoveToTransform"}, {"targetTransform", 100}}, withGps);
        StartActionStage();
        if (withGps) {
            EXPECT_EQ(GpsTarget(), Named("Target"));
        } else {
            EXPECT_EQ(ArrowTarget(), Named("Target"));
        }
        Stage(2).CompleteStage();
        Step();
        EXPECT_EQ(withGps ? GpsTarget() : ArrowTarget(), nullptr);
    }
}

TEST_F(NarrativeStageGuidanceActionsTest, TheArrowActionPointsWhileItsStageRuns) {
    BuildWith({{"type", "NarrativeStageArrowTarget"}, {"arrowTargetTransform", 100}}, false);
    EXPECT_EQ(ArrowTarget(), nullptr);
    StartActionStage();
    EXPECT_EQ(ArrowTarget(), Named("Target"));
    Stage(2).CompleteStage();
    // Read without a Step in between: the arrow has to be cleared within CompleteStage itself.
    EXPECT_EQ(ArrowTarget(), nullptr);
}

// Two things end the search for the car: getting into a car, even one other than the car pointed
// at, or being far away on foot. Either way the target is then shown by the route guide if there
// is one, otherwise by the arrow.
TEST_F(NarrativeStageGuidanceActionsTest, PickCarPointsAtTheCarThenGuidesToTheTarget) {
    enum Move { None, IntoAnotherCar, WalkAway };
    struct Case {
        const char* name;
        bool withGps;
        Move move;
        State expected;
    } cases[] = {
        {"waiting beside the car", true, None, State::LookingForCar},
        {"into another car, with the guide", true, IntoAnotherCar, State::GoingToTarget},
        {"into another car, with the arrow", false, IntoAnotherCar, State::GoingToTarget},
        {"15 m away on foot", true, WalkAway, State::GoingToTarget},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWith(
            {{"type", "NarrativeStagePickCarTutorial"}, {"carTransform", 101}, {"targetTransform", 100}},
            c.withGps);
        auto& tutorial = *Object("S2").GetComponent<NarrativeStagePickCarTutorial>();
        StartActionStage();
        EXPECT_EQ(ArrowTarget(), Named("Car"));
        if (c.move == IntoAnotherCar) {
            Engine::SceneObject& other = Make("OtherCar");
            // The car is set before the event is raised, so a listener that asks for CurrentCar
            // already gets the new one.
            player->car = &other.AddComponent<MainProject::CarObject>();
            player->OnChangeCar().Raise(player->CurrentUnitProxy(), player->car);
        } else if (c.move == WalkAway) {
            // Moves the player from 3 m to 15 m away. No event announces this, so the tutorial has
            // to notice it from the positions during the steps below.
            player->GetTransform().SetPosition({15, 0, 0});
        }
        Step(3);
        EXPECT_EQ(tutorial.State(), c.expected);
        if (c.expected == State::GoingToTarget) {
            EXPECT_EQ(c.withGps ? GpsTarget() : ArrowTarget(), Named("Target"));
            // Once it has handed over to the target, the tutorial switches itself off.
            EXPECT_FALSE(tutorial.IsEnabled());
        }
        Stage(2).CompleteStage();
        Step();
        // Matters most for the waiting case, where the tutorial was still searching and only the
        // end of the stage can have switched it off.
        EXPECT_FALSE(tutorial.IsEnabled());
        EXPECT_EQ(c.withGps ? GpsTarget() : ArrowTarget(), nullptr) << "the stage end clears the guidance";
    }
}

TEST_F(NarrativeStageGuidanceActionsTest, PickCarFarAwayBeforeItsStageWaitsForTheStage) {
    // At 40 m the player is far enough away to end the search at once. The five steps before the
    // stage must still set no route; when the stage starts, the tutorial goes straight on to the
    // target.
    BuildWith({{"type", "NarrativeStagePickCarTutorial"}, {"carTransform", 101}, {"targetTransform", 100}},
              true, 40);
    auto& tutorial = *Object("S2").GetComponent<NarrativeStagePickCarTutorial>();
    Step(5);
    EXPECT_EQ(GpsTarget(), nullptr) << "no route before the stage";
    StartActionStage();
    Step();
    EXPECT_EQ(tutorial.State(), State::GoingToTarget);
    EXPECT_EQ(GpsTarget(), Named("Target"));
}

}  // namespace
}  // namespace Testing
