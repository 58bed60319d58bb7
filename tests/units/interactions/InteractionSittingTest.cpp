/*
 * A unit is sat on a seat for a given time, and its pleasure, place, rotation and body flags are
 * followed frame by frame at 60 frames a second. The fixture builds a unit from real movement,
 * stats and animation components, and the interaction changes them through that unit. Sitting
 * makes the body kinematic, turns the collider into a trigger and sets the animator's "Sit" flag;
 * standing up undoes all three. Pleasure comes at 5 per second sat, plus 25 on standing up. The
 * cases within a test share one unit, so each resets the pleasure first.
 */
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/animation/CommonAnimationController.h"
#include "units/interactions/InteractionController.h"
#include "units/interactions/InteractionSitting.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/UnitMoveController.h"
#include "units/stats/UnitStatsCitizen.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InteractionSitting;
using MainProject::UnitPart::IUnitStats;
using MainProject::UnitPart::UnitStatsCitizen;
using ::testing::ElementsAreArray;

/// A bare unit that answers the stats on its own object.
class SittingUnit : public Testing::FakeUnit {
public:
    // Looks on the unit's own object, so the stats component has to be added there and not on a
    // child.
    IUnitStats* Stats() const override { return GetObject().GetComponent<IUnitStats>(); }
};

// The two places differ on all three axes and the seat is turned by 90 degrees, so a position or
// rotation that was not applied cannot pass by chance.
const Vector3 STANDING_AT(0, 0, -1);
const Vector3 SEAT_AT(2, 0.5f, 0);
const Quaternion SEAT_FACING = Quaternion::Euler({0, 90, 0});

class InteractionSittingTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        seat = &Make("Seat").GetTransform();
        seat->SetPositionAndRotation(SEAT_AT, SEAT_FACING);

        Engine::SceneObject& object = Make("Sitter");
        object.GetTransform().SetPosition(STANDING_AT);
        body = &object.AddComponent<Engine::Rigidbody>();
        // Without this the free body would fall after standing up, and the checks against
        // `STANDING_AT` would fail.
        body->UseGravity = false;
        shape = &object.AddComponent<Engine::CapsuleCollider>();
        object.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
        object.AddComponent<MainProject::UnitPart::UnitMoveController>();
        stats = &object.AddComponent<UnitStatsCitizen>();
        Engine::ReadContext context("sitter stats");
        // Turns off the citizen's own change of pleasure over time, so that every change measured
        // comes from the sitting.
        Engine::ReadFields(*stats, Engine::Json::parse(R"({"pleasurePerSecond": 0})"), context);
        animator = &Make("Visual", &object).AddComponent<Engine::Animator>();
        animator->Controller =
            Engine::AssetDatabase::Load<Engine::AnimatorController>("units/animation/UnitAnimator");
        object.AddComponent<MainProject::UnitPart::CommonAnimationController>();
        unit = &object.AddComponent<SittingUnit>();
        Step();  // everything starts
    }

    // Start needs shared ownership, hence make_shared. A duration of zero or less comes back
    // already completed, with the gain for standing up already paid.
    std::shared_ptr<InteractionSitting> Sit(float duration) {
        auto sitting = std::make_shared<InteractionSitting>(unit, seat, duration);
        sitting->Start();
        return sitting;
    }

    /// Steps until the sitting is over, noting every pleasure value it went through.
    std::vector<float> RunToEnd(const InteractionSitting& sitting) {
        // The first entry is the value after Start, not before it. That is why a duration of 0
        // gives {25} and not {0, 25}.
        std::vector<float> pleasures{stats->CurrentPleasure()};
        // The limit of 600 frames is 10 seconds; a sitting that never ends then fails the
        // comparison instead of hanging the test.
        for (int frame = 0; frame < 600 && !sitting.IsCompleted(); ++frame) {
            Step();
            // Notes changes, not frames, so two gains within one frame show up as a single value.
            if (stats->CurrentPleasure() != pleasures.back()) {
                pleasures.push_back(stats->CurrentPleasure());
            }
        }
        return pleasures;
    }

    bool Seated() const { return body->IsKinematic && shape->IsTrigger && animator->GetBool("Sit"); }
    // Not the plain opposite of `Seated`: a half-restored unit, say kinematic but no longer a
    // trigger, fails both.
    bool StandingFree() const { return !body->IsKinematic && !shape->IsTrigger && !animator->GetBool("Sit"); }
    static bool Near(Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-3f; }

    Engine::Transform* seat = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::CapsuleCollider* shape = nullptr;
    UnitStatsCitizen* stats = nullptr;
    Engine::Animator* animator = nullptr;
    SittingUnit* unit = nullptr;
};

TEST_F(InteractionSittingTest, PleasureGrowsPerSecondSatAndOnStandingUp) {
    struct Case {
        float duration;
        std::vector<float> pleasures;
    };
    // For 3.5 seconds, three full seconds give 5, 10 and 15; the last half second gives 2.5 and
    // standing up 25, so 15 + 27.5 = 42.5. For 0.4 seconds it is 0.4 × 5 + 25 = 27.
    const Case cases[] = {
        // The last gain and the stand-up come in the same frame.
        {3.5f, {0, 5, 10, 15, 42.5f}},
        {0.4f, {0, 27}},
        {0.0f, {25}},
        {-2.0f, {25}},
    };
    for (const Case& c : cases) {
        stats->SetCurrentPleasure(0);
        std::shared_ptr<InteractionSitting> sitting = Sit(c.duration);
        EXPECT_EQ(sitting->IsCompleted(), c.duration <= 0) << c.duration;  // no sitting at all: done at once
        EXPECT_THAT(RunToEnd(*sitting), ElementsAreArray(c.pleasures)) << c.duration;
        EXPECT_TRUE(Near(unit->GetTransform().Position(), STANDING_AT)) << c.duration;
        EXPECT_TRUE(StandingFree()) << c.duration;
        // The extra frames show that nothing left over from the sitting pulls the unit away again.
        Step(10);
        EXPECT_TRUE(InGameContext::Current->InteractionController->ActiveInteractions().empty())
            << c.duration;
        EXPECT_TRUE(Near(unit->GetTransform().Position(), STANDING_AT)) << c.duration;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InteractionSittingTest, TheUnitGlidesOntoTheSeatAndStandsUpWhereItStoodFacingTheSeatsWay) {
    std::shared_ptr<InteractionSitting> sitting = Sit(1.0f);
    EXPECT_TRUE(Seated());
    EXPECT_TRUE(sitting->CanBeInterruptedNow());
    Step(6);  // 0.1 s: still on the way
    EXPECT_FALSE(Near(unit->GetTransform().Position(), SEAT_AT));
    // Now 24 frames, or 0.4 s, have passed. The glide is over, but the one-second sitting is not,
    // so the unit must be on the seat.
    Step(18);
    EXPECT_TRUE(Near(unit->GetTransform().Position(), SEAT_AT));

    RunToEnd(*sitting);

    EXPECT_TRUE(Near(unit->GetTransform().Position(), STANDING_AT));
    // Standing up restores the position but not the rotation, so the unit keeps facing the way the
    // seat does.
    EXPECT_LT(Quaternion::Angle(unit->GetTransform().Rotation(), SEAT_FACING), 0.1f);
}

TEST_F(InteractionSittingTest, AnInterruptStandsTheUnitUpInTheNextFrameKeepingWhatItGained) {
    struct Case {
        const char* name;
        int framesBeforeInterrupt;
        float pleasure;
    };
    // 5 frames are under a tenth of a second, so only the 25 for standing up is paid. 150 frames
    // are 2.5 s: two full gains make 10, plus 25 is 35. Unlike a sitting that runs its course, the
    // unfinished second pays nothing.
    const Case cases[] = {
        {"during the glide", 5, 25},
        {"after two gains", 150, 35},
    };
    for (const Case& c : cases) {
        stats->SetCurrentPleasure(0);
        std::shared_ptr<InteractionSitting> sitting = Sit(10.0f);
        Step(c.framesBeforeInterrupt);

        sitting->Interrupt();
        // Interrupt alone changes nothing on the body yet; the standing up happens in the
        // following frame.
        EXPECT_TRUE(Seated()) << c.name;
        Step();

        EXPECT_TRUE(sitting->IsCompleted()) << c.name;
        EXPECT_TRUE(StandingFree()) << c.name;
        EXPECT_FLOAT_EQ(stats->CurrentPleasure(), c.pleasure) << c.name;
        // Half a second is longer than a whole glide takes, so a glide still running would have
        // moved the unit by now.
        Step(30);  // neither the cancelled glide nor the body moves the unit any more
        EXPECT_TRUE(Near(unit->GetTransform().Position(), STANDING_AT)) << c.name;
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
