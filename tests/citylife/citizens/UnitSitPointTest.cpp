/*
 * Seats a fake unit on a bench and follows the seat from free to taken, to resting and back to
 * free. The fixture builds the bench with a one-second sit and a five-second rest, and the tests
 * move it along by stepping frames. They read both the sitting that the bench returns and the
 * bench's own lock time. The parameterised fixture reuses the same bench but ends the sit with a
 * break, once for each way of breaking.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/citizens/UnitSitPoint.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/breakables/Breakable.h"
#include "units/interactions/InteractionSitting.h"

namespace {

using MainProject::InGameContext;
using MainProject::UnitSitPoint;

constexpr int SECOND = 60;  // frames of 1/60 s

/// A bench that seats for one second and rests five, with a unit beside it.
class UnitSitPointTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        Engine::SceneObject& object = Make("Bench");
        // Kept off until its fields are read, so the bench first becomes active with its durations
        // in place.
        object.SetActive(false);
        breakable = &object.AddComponent<MainProject::Breakable>();
        bench = &object.AddComponent<UnitSitPoint>();
        Engine::ReadContext read("test");
        Engine::ReadFields(*bench, Engine::Json::parse(R"({"maxSitDuration": 1, "CooldownAfterUse": 5})"),
                           read);
        object.SetActive(true);
        unit = &Make("Sitter").AddComponent<Testing::FakeUnit>();
        Step();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    UnitSitPoint* bench = nullptr;
    MainProject::Breakable* breakable = nullptr;
    Testing::FakeUnit* unit = nullptr;
};

TEST_F(UnitSitPointTest, TheBenchRestsItsCooldownAfterTheSitterStoodUp) {
    ASSERT_TRUE(bench->CanInteract(*unit));
    const auto sitting = bench->StartInteraction(*unit);
    ASSERT_NE(sitting, nullptr);
    EXPECT_FALSE(bench->CanInteract(*unit)) << "taken while seated";
    while (!sitting->IsCompleted()) {
        Step();
    }
    Step();
    const float stoodUp = Engine::Time::GameTime();
    // The clock was read a step after the sit ended, so the lock may lie slightly earlier; 0.05 s
    // allows for three frames of 1/60 s.
    EXPECT_NEAR(bench->LockTime(), stoodUp + 5.0f, 0.05f);
    Step(4 * SECOND);
    EXPECT_FALSE(bench->CanInteract(*unit)) << "still resting";
    // With the four seconds above this makes 305 frames, five more than the 300 of the rest.
    Step(SECOND + 5);
    EXPECT_TRUE(bench->CanInteract(*unit));
    EXPECT_EQ(bench->Uses(), 1);
}

TEST_F(UnitSitPointTest, StoppingStandsTheSitterUpAndStartsTheRest) {
    const auto sitting = bench->StartInteraction(*unit);
    Step();
    bench->StopCurrentInteraction();
    EXPECT_EQ(bench->CurrentInteraction(), nullptr);
    EXPECT_NEAR(bench->LockTime(), Engine::Time::GameTime() + 5.0f, 0.01f);
    Step(SECOND);
    EXPECT_TRUE(sitting->IsCompleted());
    EXPECT_FALSE(bench->CanInteract(*unit));
}

/// A bench that breaks while its sitter sits stands it up and never seats anyone again.
class UnitSitPointBreakTest : public UnitSitPointTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnitSitPointBreakTest, ABrokenBenchStandsItsSitterUpAndNeverSeatsAgain) {
    const auto sitting = bench->StartInteraction(*unit);
    Step();
    if (GetParam()) {
        breakable->OnBreak.Raise();
    } else {
        bench->OnJointBreak(1000.0f);
    }
    Step(SECOND);
    EXPECT_TRUE(sitting->IsCompleted());
    // Ten seconds is twice the five-second rest, so the refusal below comes from the break and not
    // from the cooldown.
    Step(10 * SECOND);
    EXPECT_FALSE(bench->CanInteract(*unit));
    EXPECT_FALSE(bench->AllowInteraction());
}

INSTANTIATE_TEST_SUITE_P(BreakableOrJoint, UnitSitPointBreakTest, ::testing::Bool());

}  // namespace
