/*
 * Drives the guidance arrow through its controller and checks when it is shown, how its visual
 * scales, where it points and where the visual sits. SetUp steps one frame to get the arrow and
 * places a target ahead; the tests then set targets, move the player and let frames pass, since
 * growing, shrinking and turning all take time. The car test instead raises the user unit's change
 * event by hand and expects the visual to move at once.
 */
#include <gtest/gtest.h>

#include "citylife/cars/CarObject.h"
#include "frame/pools/ObjectsPool.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "levelscript/guidance/GuidanceWorld.h"
#include "platform/data/AssetDatabase.h"

namespace {

using MainProject::DestinationArrow;

/// The shipped arrow under a player at the origin, with a target 5 m ahead.
class DestinationArrowTest : public Testing::GuidanceWorld {
protected:
    void SetUp() override {
        GuidanceWorld::SetUp();
        Step();  // the arrow controller starts and takes its arrow
        controller = MainProject::InGameContext::Current->ArrowController.Get();
        ASSERT_NE(controller, nullptr);
        arrow = controller->Arrow();
        ASSERT_NE(arrow, nullptr) << "the shipped arrow template";
        target = &Make("Target").GetTransform();
        target->SetPosition({0, 0, 5});
    }
    // Reads x alone, taking the visual to scale evenly on all axes.
    float VisualScale() const { return arrow->Visual()->LocalScale().x; }
    // The added half rounds to the nearest frame, so 0.4 s gives 24 frames even if the float
    // product falls just short of 24.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    MainProject::ArrowController* controller = nullptr;
    DestinationArrow* arrow = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(DestinationArrowTest, ArrivingEndsTheGuidanceUnlessItIsAlwaysShown) {
    struct Case {
        const char* name;
        bool alwaysShow;
        bool shownAtTarget;
        bool keepsTarget;
    };
    const Case cases[] = {
        {"a destination", false, false, false},
        {"the route guide's marker", true, true, true},
    };
    for (const Case& c : cases) {
        // Puts the player back 5 m from the target, since the previous case left it at z = -10.
        MovePlayer({0, 0, 0});
        controller->SetTarget(target, c.alwaysShow);
        Seconds(1.5f);
        EXPECT_TRUE(arrow->IsShowed()) << c.name;
        EXPECT_NEAR(VisualScale(), 1, 1e-3f) << c.name << ": grown in after the delay";
        EXPECT_NEAR(arrow->GetTransform().Forward().z, 1, 0.05f) << c.name << ": turned toward the target";
        // The arrow stands at the player's position, lifted by 0.05, and not at the target.
        EXPECT_EQ(arrow->GetTransform().Position(), Engine::Vector3(0, 0.05f, 0)) << c.name;

        // The target is at z = 5, so 0.5 m remains.
        MovePlayer({0, 0, 4.5f});  // within 1 m
        Seconds(1);
        EXPECT_EQ(arrow->IsShowed(), c.shownAtTarget) << c.name;
        EXPECT_EQ(arrow->Target() != nullptr, c.keepsTarget) << c.name;

        MovePlayer({0, 0, -10});  // and away again
        Seconds(1);
        EXPECT_EQ(arrow->IsShowed(), c.shownAtTarget) << c.name << ": walking away does not bring it back";

        // For the plain destination the target is already gone by now, so this also covers
        // clearing twice. Either way the arrow ends hidden and the next case starts clean.
        controller->ClearTarget();
        Seconds(1);
        EXPECT_FALSE(arrow->IsShowed()) << c.name;
        EXPECT_NEAR(VisualScale(), 0, 1e-3f) << c.name << ": shrunk away";
    }
}

TEST_F(DestinationArrowTest, ANewTargetWhileShrinkingTurnsAtOnceAndGrowsBackAfterTheDelay) {
    controller->SetTarget(target, false);
    Seconds(1.5f);
    Engine::Transform& other = Make("Other").GetTransform();
    other.SetPosition({5, 0, 0});
    controller->SetTarget(&other, false);  // hides (a shrink starts), then shows again
    EXPECT_EQ(arrow->Target(), &other);
    Seconds(0.4f);
    EXPECT_NEAR(VisualScale(), 1, 1e-3f) << "the shrink was cancelled; the grow waits its delay";
    Seconds(0.3f);
    // With a level arrow, x is the sine of the turn away from z, so more than 0.5 means it has
    // turned by over 30 of the 90 degrees.
    EXPECT_GT(arrow->GetTransform().Forward().x, 0.5f) << "turning toward the new target";
    Seconds(1);
    EXPECT_NEAR(VisualScale(), 1, 1e-3f);
    EXPECT_TRUE(arrow->IsShowed());
}

TEST_F(DestinationArrowTest, GettingIntoACarMovesTheVisualToTheCarsOffsetAndBack) {
    // Read before the first event, while the visual is still where the template put it; the last
    // case must bring back this value.
    const float authored = arrow->Visual()->LocalPosition().z;
    const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/cars/Car");
    ASSERT_NE(source, nullptr);
    Engine::SceneObject* carObject = MainProject::InGameContext::LevelObjectsPool().Pop(source);
    ASSERT_NE(carObject, nullptr);
    MainProject::CarObject* car = carObject->GetComponent<MainProject::CarObject>();
    ASSERT_NE(car, nullptr);
    // The cases below repeat 2.5 as a literal, so a change to the car template should stop the
    // test here, with a clear cause.
    ASSERT_FLOAT_EQ(car->TutorialArrowOffset(), 2.5f);

    const MainProject::UserUnitController::Data walking = User().Current();
    // A copy of walking that differs in the car alone, so a moved visual can be put down to the
    // car.
    MainProject::UserUnitController::Data driving = walking;
    driving.Car = car;
    struct Case {
        const char* name;
        // References, so the data they refer to must outlive the table; walking and driving are
        // locals declared before it.
        const MainProject::UserUnitController::Data& from;
        const MainProject::UserUnitController::Data& to;
        float offset;
    };
    const Case cases[] = {
        {"into the car", walking, driving, 2.5f},
        {"the same car again changes nothing", driving, driving, 2.5f},
        {"out of the car", driving, walking, authored},
    };
    for (const Case& c : cases) {
        // The event is raised directly, without putting the user in the car, so the arrow has to
        // work from the two arguments.
        User().OnChange.Raise(c.from, c.to);
        EXPECT_FLOAT_EQ(arrow->Visual()->LocalPosition().z, c.offset) << c.name;
    }
}

}  // namespace
