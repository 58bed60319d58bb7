/*
 * Follows a stick push from the simulated finger through CarFloatingJoystick and
 * UserInputController to the current target, which is either a unit or a car. The finger position
 * needs one frame to be read, the drag handler turns it into a stick direction, and a further
 * frame lets the controller pass that on. The target decides the outcome: a unit receives an
 * optional move direction, a car receives gear, motor, steering and brake. The tests also cover
 * target changes, how reverse gear is chosen, switched-off input and the indicator that points
 * behind the car.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "citylife/cars/ICarInputProvider.h"
#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"
#include "units/control/CarFloatingJoystick.h"
#include "units/control/StickTestSupport.h"
#include "units/control/UserInputController.h"
#include "units/movement/BaseUnitInputProvider.h"

namespace Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using MainProject::CarFloatingJoystick;
using MainProject::InGameContext;
using MainProject::ReverseCarInputMode;
using MainProject::TransmissionState;
using MainProject::UserInputController;
using MainProject::UnitPart::BaseUnitInputProvider;

/// A car's input state as the wheels would read it.
class FakeCarInput : public Engine::Component, public MainProject::ICarInputProvider {
public:
    Engine::Transform& CarTransform() override { return GetTransform(); }
    MainProject::TransmissionState TransmissionState() const override { return gear; }
    void SetTransmissionState(MainProject::TransmissionState state) override { gear = state; }
    float MotorValue() const override { return motor; }
    void SetMotorValue(float value) override { motor = value; }
    float SteerValue() const override { return steer; }
    void SetSteerValue(float value) override { steer = value; }
    bool IsBreaking() const override { return breaking; }
    void SetIsBreaking(bool value) override { breaking = value; }
    // Counts its calls, so a test can tell a real reset from values that merely happen to be zero.
    void Reset() override {
        ++resets;
        gear = MainProject::TransmissionState::Neutral;
        motor = steer = 0.0f;
        breaking = false;
    }

    template <class V>
    void VisitFields(V&) {}

    MainProject::TransmissionState gear = MainProject::TransmissionState::Neutral;
    float motor = 0.0f;
    float steer = 0.0f;
    bool breaking = false;
    int resets = 0;
};

class UserInputControllerTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The 5 is the id of the "Reverse" part in the stick's template, the same object that
        // `indicator` is set to below.
        Engine::SceneObject& stickObject =
            StickLayout::Build(content, canvas->GetObject(), "CarFloatingJoystick",
                               {{"backwardTransform", 5}, {"fadeDelay", 0.5}});
        stick = stickObject.GetComponent<CarFloatingJoystick>();
        indicator = &stickObject.GetTransform().Find("Reverse")->GetObject();
        canvas->GetObject().AddComponent<MainProject::UiPart::UiInGame>();
        input = &Make("UserInputController").AddComponent<UserInputController>();
        unit = &Make("Hero").AddComponent<BaseUnitInputProvider>();
        car = &Make("Car").AddComponent<FakeCarInput>();
        // The context is in place before the first frame, so it already exists when the components
        // get their first step.
        InGameContext::Current = std::make_unique<InGameContext>();
        // Records the root of each announced change in order; a cleared target is recorded as
        // null.
        input->OnChange.Subscribe(this, [this](const UserInputController::InputTargetInfo& info) {
            raised.push_back(info.RootSceneObject.Get());
        });
        Step(1);  // the stick starts
    }

    /// Holds the stick at a deflection (in radii) and lets the controller read it once.
    void Hold(Vector2 deflection) {
        // A deflection of (0.5, 0) puts the finger at (690, 360). The first step makes that
        // position readable, OnDrag turns it into a direction and the second step lets the
        // controller read it. OnPointerDown is not called, so the background stays at the centre
        // from which the deflection is measured.
        StickLayout::Finger(StickLayout::Centre() + deflection * StickLayout::RADIUS);
        Step(1);
        stick->OnDrag(pointer);
        Step(1);
    }

    // Only the stick is told of the release. The simulated finger stays down, and the next Hold
    // moves it rather than putting down a new one.
    void Release() {
        stick->OnPointerUp(pointer);
        Step(1);
    }

    /// A stick direction `degrees` clockwise from world forward, half pushed.
    static Vector2 Heading(float degrees) {
        const float radians = degrees * Engine::Mathf::Deg2Rad;
        // Screen up stands for world forward: 90 degrees gives (0.5, 0) and 180 gives (0, -0.5).
        return Vector2(std::sin(radians), std::cos(radians)) * 0.5f;
    }

    ContentFolder content;
    CarFloatingJoystick* stick = nullptr;
    Engine::SceneObject* indicator = nullptr;
    UserInputController* input = nullptr;
    BaseUnitInputProvider* unit = nullptr;
    FakeCarInput* car = nullptr;
    Engine::PointerEventData pointer;
    std::vector<Engine::SceneObject*> raised;
};

struct StickCase {
    Vector2 stick;
    // Empty when the stick is too short to give a direction.
    std::optional<Vector3> expected;
};

// The limit itself does not pass: a length of 0.1 gives nothing, 0.11 gives a direction. Stick x
// goes to world x and stick y to world z with height 0, and the length is kept, so (0.3, 0.4)
// stays 0.5 long.
TEST_F(UserInputControllerTest, OnlyAStickLongerThanATenthGivesAnUnscaledGroundDirection) {
    const std::vector<StickCase> cases = {
        {{0, 0}, std::nullopt},
        {{0.1f, 0}, std::nullopt},
        {{0, -0.1f}, std::nullopt},
        {{0.11f, 0}, Vector3{0.11f, 0, 0}},
        {{0, -0.11f}, Vector3{0, 0, -0.11f}},
        {{0.3f, 0.4f}, Vector3{0.3f, 0, 0.4f}},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.stick.x << ", " << c.stick.y << ")");
        const std::optional<Vector3> direction = UserInputController::ToMoveDirection(c.stick);
        // Stops the test on a mismatch, so the expected value is not dereferenced when it is
        // empty.
        ASSERT_EQ(direction.has_value(), c.expected.has_value());
        if (direction) {
            EXPECT_EQ(*direction, *c.expected);
        }
    }
}

// A switch from one target to another differs from a clear. Going from unit to car leaves the
// unit's direction alone and does not reset the car, whereas setting null resets the car or
// empties the unit's direction.
TEST_F(UserInputControllerTest, TheStickDrivesTheCurrentTargetAndEachChangeIsAnnounced) {
    input->SetInputTarget(&unit->GetObject());
    input->SetInputTarget(&unit->GetObject());  // the same root again: nothing
    Hold({0.5f, 0});
    ASSERT_TRUE(unit->CurrentMoveDirection().has_value());
    EXPECT_EQ(*unit->CurrentMoveDirection(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(input->CurrentInputTargetInfo().CarInputProvider.Get(), nullptr);

    // Into the car: the unit keeps its last direction, the car takes the stick.
    input->SetInputTarget(&car->GetObject());
    Hold({0, 0.5f});
    EXPECT_EQ(*unit->CurrentMoveDirection(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(input->CurrentInputTargetInfo().UnitInputProvider.Get(), nullptr);
    EXPECT_FLOAT_EQ(car->motor, 0.5f);
    EXPECT_FLOAT_EQ(car->steer, 0.0f);
    EXPECT_FALSE(car->breaking);
    EXPECT_EQ(car->resets, 0);

    // Cleared: the car's state is reset and nothing is driven any more.
    input->SetInputTarget(nullptr);
    EXPECT_EQ(car->resets, 1);
    EXPECT_FALSE(input->CurrentInputTargetInfo().IsExist());
    // The stick still moves, but without a target the motor keeps the 0 that Reset gave it.
    Hold({0.5f, 0});
    EXPECT_FLOAT_EQ(car->motor, 0.0f);

    // A unit target cleared loses its direction.
    input->SetInputTarget(&unit->GetObject());
    input->SetInputTarget(nullptr);
    EXPECT_FALSE(unit->CurrentMoveDirection().has_value());

    // Six calls were made, but the repeated unit is not announced, which leaves five entries.
    const std::vector<Engine::SceneObject*> expected = {&unit->GetObject(), &car->GetObject(), nullptr,
                                                        &unit->GetObject(), nullptr};
    EXPECT_EQ(raised, expected);
}

TEST_F(UserInputControllerTest, AStickAtRestGivesTheUnitNoDirection) {
    input->SetInputTarget(&unit->GetObject());
    Hold({0.5f, 0.5f});
    // The push before it gave the unit a direction, so the release has something to clear.
    Release();
    EXPECT_FALSE(unit->CurrentMoveDirection().has_value());
}

struct GearCase {
    float carYaw;        // degrees
    float stickHeading;  // degrees clockwise from world forward
    TransmissionState expected;
};

// The stick heading is taken relative to the car's yaw, and reverse covers about 30 degrees to
// either side of straight back. For yaw 90 and heading 270 the difference is 180, so the car
// reverses; for yaw 300 and heading 130 it is -170, the same as 190, which is also inside. The
// cases run without a release between them, so this mode picks the gear anew while the stick is
// held.
TEST_F(UserInputControllerTest, AlwaysModeReversesOnlyInsideTheSectorBehindTheCar) {
    input->ReverseCarInputMode = ReverseCarInputMode::Always;
    input->SetInputTarget(&car->GetObject());
    const std::vector<GearCase> cases = {
        {0, 0, TransmissionState::Drive},     {0, 149, TransmissionState::Drive},
        {0, 151, TransmissionState::Reverse}, {0, 180, TransmissionState::Reverse},
        {0, 209, TransmissionState::Reverse}, {0, 211, TransmissionState::Drive},
        {0, 90, TransmissionState::Drive},    {90, 270, TransmissionState::Reverse},
        {90, 90, TransmissionState::Drive},   {300, 130, TransmissionState::Reverse},
    };
    for (const GearCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "car " << c.carYaw << ", stick " << c.stickHeading);
        // Turned before Hold, because the controller compares the stick with the car's rotation
        // during the frames that Hold runs.
        car->GetTransform().SetRotation(Engine::Quaternion::Euler(0, c.carYaw, 0));
        Hold(Heading(c.stickHeading));
        EXPECT_EQ(car->gear, c.expected);
        // Steer and motor are the wanted world heading, whatever the gear.
        EXPECT_NEAR(car->steer, Heading(c.stickHeading).x, 1e-3f);
        EXPECT_NEAR(car->motor, Heading(c.stickHeading).y, 1e-3f);
    }
}

// The gear is chosen when a push begins and then locked. Turning the held stick from 180 to 0
// degrees would give Drive in Always mode, but here the car stays in Reverse.
TEST_F(UserInputControllerTest, OnStartMoveKeepsTheGearPickedFromStandstillUntilRelease) {
    input->ReverseCarInputMode = ReverseCarInputMode::OnStartMove;
    input->SetInputTarget(&car->GetObject());
    Hold(Heading(180));
    EXPECT_EQ(car->gear, TransmissionState::Reverse);

    Hold(Heading(0));  // still held: the gear stays
    EXPECT_EQ(car->gear, TransmissionState::Reverse);
    // The motor value is positive although the gear is Reverse, since it carries the wanted
    // heading and not the gear's sign.
    EXPECT_NEAR(car->motor, 0.5f, 1e-3f);

    Release();
    EXPECT_EQ(car->gear, TransmissionState::Neutral);
    EXPECT_TRUE(car->breaking);
    EXPECT_FLOAT_EQ(car->motor, 0.0f);
    EXPECT_FLOAT_EQ(car->steer, 0.0f);

    // The release put the gear back to Neutral, so this push makes a fresh choice.
    Hold(Heading(0));
    EXPECT_EQ(car->gear, TransmissionState::Drive);
}

// The stick stays held at (0.5, 0.5) throughout, so the brake and the zero motor come from
// IsActive alone. Unlike a release, which also zeroes the steering, this leaves the last steer
// value of 0.5.
TEST_F(UserInputControllerTest, SwitchedOffInputBrakesTheCarButLeavesItsSteering) {
    input->SetInputTarget(&car->GetObject());
    Hold({0.5f, 0.5f});
    input->IsActive = false;
    Step(1);
    EXPECT_TRUE(car->breaking);
    EXPECT_EQ(car->gear, TransmissionState::Neutral);
    EXPECT_FLOAT_EQ(car->motor, 0.0f);
    EXPECT_FLOAT_EQ(car->steer, 0.5f);

    input->SetInputTarget(&unit->GetObject());
    // Set by hand because switched-off input does not feed the unit; the next frame has to remove
    // it.
    unit->SetCurrentMoveDirection(Vector3{1, 0, 0});
    Step(1);
    EXPECT_FALSE(unit->CurrentMoveDirection().has_value());
}

TEST_F(UserInputControllerTest, TheReverseIndicatorShowsWhileACarIsDrivenAndPointsBehindIt) {
    const Engine::CanvasGroup& group = *indicator->GetComponent<Engine::CanvasGroup>();
    EXPECT_FALSE(indicator->IsActiveSelf());

    // At this yaw the car's back faces screen left. A z rotation of 90 degrees is counterclockwise
    // and takes up to left, which is the angle expected below.
    car->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // heading screen right
    input->SetInputTarget(&car->GetObject());
    // The object becomes active as soon as the target is set, before a frame has passed; its alpha
    // needs the frames that follow.
    EXPECT_TRUE(indicator->IsActiveSelf());
    // Forty frames are about 0.67 seconds, longer than the 0.5 given as fadeDelay in SetUp.
    Step(40);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_NEAR(indicator->GetTransform().LocalRotation().EulerAngles().z, 90.0f, 0.01f);

    input->SetInputTarget(&unit->GetObject());
    // Ten frames are about 0.17 seconds, so the fade is still under way. The 30 that follow take
    // it past 0.5 seconds, and the object is switched off once it has faded out.
    Step(10);
    EXPECT_TRUE(indicator->IsActiveSelf());  // still fading
    Step(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(indicator->IsActiveSelf());
}

}  // namespace
}  // namespace Testing
