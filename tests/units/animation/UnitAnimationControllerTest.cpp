/*
 * Runs the unit's animation controllers against the shipped state machine and checks the
 * parameters they write and the states that follow. MakeUnit builds a moving unit with a visual
 * child that holds the animator; tests then act through the input, the scripted health or the
 * driver, step frames and read the animator back. Parameters can be read right after a driver
 * call, while most state changes need a frame. Clip events travel the other way, from the animator
 * to the StepListener on the visual.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Methods.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/animation/CommonAnimationController.h"
#include "units/animation/UserAnimationController.h"
#include "units/health/IHealth.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/UnitFaceController.h"
#include "units/movement/UnitMoveController.h"

namespace Testing {
namespace {

using Engine::Animator;
using Engine::Vector3;
using MainProject::UnitPart::AnimationControllerBase;
using MainProject::UnitPart::BaseUnitInputProvider;
using MainProject::UnitPart::CommonAnimationController;
using MainProject::UnitPart::HealthChangeEvent;
using MainProject::UnitPart::HealthChangeEventType;
using MainProject::UnitPart::UnitFaceController;
using MainProject::UnitPart::UnitMoveController;
using MainProject::UnitPart::UserAnimationController;

constexpr const char* UNIT_ANIMATOR = "units/animation/UnitAnimator";
// Tests that step by this value read frame counts as sixtieths of a second, so 60 steps are one
// second and 90 are one and a half.
constexpr double FRAME = 1.0 / 60.0;

/// Health that only raises the changes a test hands it.
class ScriptedHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return 100; }
    void DoChange(MainProject::UnitPart::HealthChangeRequest&) override {}
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return false; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Vector3 CustomParticlesRotation() const override { return {}; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    // Fills in only the type of the change, so a listener is judged by its reaction to the type
    // and gets no amount from here.
    void Raise(HealthChangeEventType type) {
        HealthChangeEvent change;
        change.Type = type;
        onChange.Raise(change);
    }

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

/// Notes the frames in which the clip's event reached the unit's visual.
class StepListener : public Engine::Component {
public:
    // Keeps the frame number and not just a count, so a test can say in which frame the event
    // arrived.
    void Footstep() { frames.push_back(Engine::Time::FrameCount()); }
    std::vector<uint64_t> frames;
};

// Clip events name their method by the string "Footstep", so the method has to be registered under
// that name to be reached.
TOWNHOLD_METHOD(StepListener, Footstep);

class UnitAnimationTest : public TestWorld {
protected:
    // Builds the scene around the driver class under test and returns the driver once it has
    // started. The pointers below are null until this has run, so a test calls it before it
    // touches any of them.
    template <class Driver>
    Driver& MakeUnit() {
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        unit = &Make("Unit");
        // Hovering just above the ground: on it for the locomotion, without friction.
        unit->GetTransform().SetPosition({0, 0.1f, 0});
        input = &unit->AddComponent<BaseUnitInputProvider>();
        unit->AddComponent<Engine::CapsuleCollider>().Center = {0, 1, 0};
        body = &unit->AddComponent<Engine::Rigidbody>();
        // With gravity on, the unit would sink from its 0.1 hover onto the ground and friction
        // would spoil the expected speeds.
        body->UseGravity = false;
        body->Constraints = Engine::RigidbodyConstraints::FreezeRotation;
        unit->AddComponent<UnitMoveController>();
        face = &unit->AddComponent<UnitFaceController>();
        health = &unit->AddComponent<ScriptedHealth>();
        // The animator and the listener sit on a child of the unit, which is what lets
        // ResetOffsets be tested as a move of the visual against the unit.
        Engine::SceneObject& visual = Make("Visual", unit);
        listener = &visual.AddComponent<StepListener>();
        animator = &visual.AddComponent<Animator>();
        animator->Controller = Engine::AssetDatabase::Load<Engine::AnimatorController>(UNIT_ANIMATOR);
        // Added last, when the input, the movement, the health and an animator with its state
        // machine are already in place for it to find.
        Driver& driver = unit->AddComponent<Driver>();
        Step(1, FRAME);  // the driver starts
        return driver;
    }

    // Asks about the current state of one layer; the hit reaction plays on a layer of its own, so
    // that test passes an index.
    bool Playing(const char* state, int layer = 0) const {
        return animator->GetCurrentStateInfo(layer).IsName(state);
    }

    Engine::SceneObject* unit = nullptr;
    BaseUnitInputProvider* input = nullptr;
    Engine::Rigidbody* body = nullptr;
    UnitFaceController* face = nullptr;
    ScriptedHealth* health = nullptr;
    StepListener* listener = nullptr;
    Animator* animator = nullptr;
    // Outlive the scene, whose animator still points at them while it is torn down.
    Engine::AnimationClip wave;
    Engine::AnimatorController bare;
};

TEST_F(UnitAnimationTest, TheUnitStateMachineCarriesEveryNameTheGameUses) {
    const auto* controller = Engine::AssetDatabase::Load<Engine::AnimatorController>(UNIT_ANIMATOR);
    ASSERT_NE(controller, nullptr);
    const Engine::AnimatorGraph::Controller& graph = controller->Graph();
    const std::vector<std::string> names{"Speed",  "SideSpeed",   "Climb",    "StopClimb", "Parkour",
                                         "GetHit", "EnterCar",    "Hide",     "Sit",       "Custom",
                                         "Attack", "ResetAttack", "AttackId", "AttackLoop"};
    for (const std::string& name : names) {
        // A negative index means that the state machine has no parameter of that name.
        EXPECT_GE(graph.ParameterIndex(Animator::StringToHash(name)), 0) << name;
    }
    bool hasNoMaskLayer = false;
    bool hasCustomState = false;
    for (const Engine::AnimatorGraph::Layer& layer : graph.Layers) {
        // The flags gather over the layers, since the wanted layer and the Custom state may be
        // found in different ones.
        hasNoMaskLayer |= layer.Name == "AttackLayer-NoMask";
        hasCustomState |= layer.StateIndex(Animator::StringToHash("Custom")) >= 0;
    }
    EXPECT_TRUE(hasNoMaskLayer);
    EXPECT_TRUE(hasCustomState);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitAnimationTest, SpeedFollowsTheBodySmoothlyAndDrivesWalkAndRun) {
    CommonAnimationController& driver = MakeUnit<CommonAnimationController>();
    ASSERT_EQ(driver.Animator(), animator);
    input->SetCurrentMoveDirection(Vector3(0, 0, 1));

    // After two frames the parameter must have left zero but still lag behind the body. Without
    // smoothing it would already equal the body's speed.
    Step(2, FRAME);
    const float early = animator->GetFloat("Speed");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, body->Velocity().Magnitude());
    // A second is enough for the smoothed value to settle within 0.01 of the walking speed of 1.5.
    Step(60, FRAME);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.5f, 0.01f);
    EXPECT_TRUE(Playing("Walk"));

    driver.MoveController()->SetSpeedState(MainProject::UnitPart::SpeedState::Run);
    Step(90, FRAME);
    EXPECT_NEAR(animator->GetFloat("Speed"), 3.0f, 0.01f);
    EXPECT_TRUE(Playing("Run"));

    input->SetCurrentMoveDirection(std::nullopt);
    Step(90, FRAME);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.0f, 0.01f);
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitAnimationTest, ThePlayerReportsSignedSpeedsAlongItsFacing) {
    MakeUnit<UserAnimationController>();
    // Pins the facing to +z. Otherwise the unit could turn towards its movement, and walking back
    // would no longer read as a negative speed.
    face->SetForceForwardDirection({0, 0, 1});
    const int noMask = animator->GetLayerIndex("AttackLayer-NoMask");
    input->SetCurrentMoveDirection(Vector3(0, 0, -1));

    Step(60, FRAME);
    EXPECT_NEAR(animator->GetFloat("Speed"), -1.5f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("SideSpeed"), 0.0f, 0.01f);
    // The layer without a mask has no weight while the unit moves and full weight once it stands,
    // as the end of this test shows.
    EXPECT_NEAR(animator->GetLayerWeight(noMask), 0.0f, 1e-3f);
    EXPECT_TRUE(Playing("Walk"));

    // Facing +z, the unit has +x on its right, so a walk along -x gives a side speed of -1.5 and
    // no forward speed.
    input->SetCurrentMoveDirection(Vector3(-1, 0, 0));
    Step(60, FRAME);
    EXPECT_NEAR(animator->GetFloat("SideSpeed"), -1.5f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.0f, 0.01f);

    input->SetCurrentMoveDirection(std::nullopt);
    Step(90, FRAME);
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.0f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("SideSpeed"), 0.0f, 0.01f);
    EXPECT_NEAR(animator->GetLayerWeight(noMask), 1.0f, 1e-3f);
}

TEST_F(UnitAnimationTest, OnlyDamageTriggersTheHitReaction) {
    MakeUnit<CommonAnimationController>();

    // Neither type may set the trigger. It is read without a frame in between, so a trigger set by
    // mistake could not have been used up yet.
    health->Raise(HealthChangeEventType::Heal);
    health->Raise(HealthChangeEventType::Set);
    EXPECT_FALSE(animator->GetBool("GetHit"));

    health->Raise(HealthChangeEventType::Damage);
    EXPECT_TRUE(animator->GetBool("GetHit"));
    Step(1, FRAME);
    // The reaction has its own layer, so the base layer is not asked.
    EXPECT_TRUE(Playing("GetHit", animator->GetLayerIndex("HitLayer")));
}

TEST_F(UnitAnimationTest, ClimbTriggersClearEachOtherAndSwitchesHoldTheirState) {
    AnimationControllerBase& driver = MakeUnit<CommonAnimationController>();

    // Both calls come before any frame. If StartClimb left the earlier trigger set, StopClimb
    // would still be pending when the climb begins.
    driver.StopClimb();
    driver.StartClimb();
    EXPECT_FALSE(animator->GetBool("StopClimb"));
    EXPECT_TRUE(animator->GetBool("Climb"));
    Step(1, FRAME);
    EXPECT_TRUE(Playing("Climb"));
    driver.StopClimb();
    EXPECT_FALSE(animator->GetBool("Climb"));
    Step(1, FRAME);
    EXPECT_TRUE(Playing("ClimbEnd"));

    // Hide and Sit stay on until their stop call, unlike the climb triggers, so each is checked
    // both on and off.
    driver.StartHiding();
    EXPECT_TRUE(animator->GetBool("Hide"));
    driver.StopHiding();
    driver.StartSit();
    EXPECT_FALSE(animator->GetBool("Hide"));
    EXPECT_TRUE(animator->GetBool("Sit"));
    driver.StopSit();
    EXPECT_FALSE(animator->GetBool("Sit"));
    // These two don't clear each other, and with no frame stepped in between both must still be
    // set.
    driver.EnterCar();
    driver.DoParkour();
    EXPECT_TRUE(animator->GetBool("EnterCar"));
    EXPECT_TRUE(animator->GetBool("Parkour"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitAnimationTest, ResetOffsetsPutsTheVisualBackOnTheUnit) {
    AnimationControllerBase& driver = MakeUnit<CommonAnimationController>();
    // Shifts and turns the visual away from the unit, so the zeros checked below can only come
    // from the reset.
    animator->GetTransform().SetLocalPosition({0.3f, 1, -2});
    animator->GetTransform().SetLocalEulerAngles({0, 90, 0});

    driver.ResetOffsets();

    EXPECT_FLOAT_EQ(animator->GetTransform().LocalPosition().SqrMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Engine::Quaternion::Angle(animator->GetTransform().LocalRotation(), {}), 0.0f);
}

TEST_F(UnitAnimationTest, ACustomClipPlaysInPlaceOfTheCustomStateAndFiresOnGameTime) {
    AnimationControllerBase& driver = MakeUnit<CommonAnimationController>();
    wave.Length = 1;
    wave.Events.push_back(Engine::AnimationEvent{0.5f, "Footstep", nullptr});
    // Slows game time to half, so an event fired on unscaled time would come after four frames
    // instead of eight.
    Engine::Time::SetTimeScale(0.5f);

    driver.PlayCustomClip(&wave, true);
    const uint64_t started = Engine::Time::FrameCount();
    EXPECT_TRUE(animator->GetBool("Custom"));
    // The state is entered within the call itself; no frame has been stepped yet.
    EXPECT_TRUE(Playing("Custom"));
    // Frames of 1/8 s at half speed: clip time 0.5 s is reached in the eighth frame.
    Step(7, 0.125);
    // Seven frames bring the clip to 7 × 0.0625 = 0.4375 s, still short of the event at 0.5 s.
    EXPECT_TRUE(listener->frames.empty());
    Step(1, 0.125);
    EXPECT_EQ(listener->frames, std::vector<uint64_t>{started + 8});

    driver.StopCustomClip();
    EXPECT_FALSE(animator->GetBool("Custom"));
    // Four frames are 0.25 s of game time, enough to get back to Idle.
    Step(4, 0.125);
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitAnimationTest, NoTimeNoEvents) {
    AnimationControllerBase& driver = MakeUnit<CommonAnimationController>();
    // The event lies at the very start of the clip, the case most easily fired before any time has
    // passed.
    wave.Events.push_back(Engine::AnimationEvent{0.0f, "Footstep", nullptr});
    Engine::Time::SetTimeScale(0.0f);

    driver.PlayCustomClip(&wave, true);
    Step(10, FRAME);

    EXPECT_TRUE(listener->frames.empty());
    Engine::Time::SetTimeScale(1.0f);
    // The first frame with running time delivers the waiting event, and exactly once despite the
    // ten frames before it.
    Step(1, FRAME);
    EXPECT_EQ(listener->frames.size(), 1u);
}

TEST_F(UnitAnimationTest, AStateMachineWithoutACustomClipIgnoresCustomClips) {
    // The parameter exists but no state called Custom does, so the calls must be refused because
    // of the missing state and not because of a missing parameter.
    bare.Parameters.push_back(Engine::AnimatorParameterData{"Custom", "Bool", {}});
    Engine::AnimatorStateData idle;
    idle.Name = "Idle";
    Engine::AnimatorLayerData layer;
    layer.Name = "Base";
    // push_back stores copies, so the state and the layer are filled in before they are handed on.
    layer.States.push_back(idle);
    bare.Layers.push_back(layer);
    AnimationControllerBase& driver = MakeUnit<CommonAnimationController>();
    // Replaced after MakeUnit, which always assigns the shipped state machine.
    animator->Controller = &bare;

    // Two ways to be refused: no clip at all, then a real clip with no state to put it in.
    driver.PlayCustomClip(nullptr, true);
    driver.PlayCustomClip(&wave, true);

    EXPECT_FALSE(animator->GetBool("Custom"));
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
