/*
 * Drives AI actions one frame at a time and checks in which frame each part of their sequences
 * runs. Sequences are coroutines: Start takes the main one to its first yield, and each Update
 * after that steps the innermost sequence still running. SequenceAction takes its body from the
 * test, while small walking and driving actions cover interruption and the lookup of a unit or
 * car. Step only moves the engine on, so the tests call Update themselves.
 */
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "citylife/ai/AiAction.h"
#include "citylife/ai/AiActionCarBase.h"
#include "citylife/ai/AiActionUnitBase.h"
#include "citylife/ai/AiFakes.h"
#include "frame/steps/AiWaitForSeconds.h"
#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/core/Time.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/movement/IUnitInputProvider.h"

namespace {

using MainProject::AiAction;
using MainProject::AiActionConfig;
using MainProject::AiActionState;
using MainProject::ISceneObject;
using MainProject::StepSequence;

/// An action whose main sequence is the test's own, logging into `log`.
class SequenceAction : public AiAction {
public:
    SequenceAction(ISceneObject& target, std::function<StepSequence(SequenceAction&)> body)
        : AiAction(target), body(std::move(body)) {}

    bool CanBeInterrupted() const override { return true; }

    std::vector<std::string> log;

protected:
    // Passes the action itself, so that a body without captures can still reach `log`.
    StepSequence Implementation() override { return body(*this); }

private:
    // Must live as long as the running sequence: a lambda coroutine reads its captures from the
    // closure object, and this member holds the one that was called.
    std::function<StepSequence(SequenceAction&)> body;
};

/// Logs each of its steps, `steps` of them.
StepSequence Walk(std::vector<std::string>& log, int steps) {
    // Nothing here runs until the sequence is first stepped, which is why "walk 1" appears in the
    // frame after the one that yielded the walk. After the last yield, one more step is needed to
    // leave the loop and end.
    for (int step = 1; step <= steps; ++step) {
        log.push_back("walk " + std::to_string(step));
        co_yield nullptr;
    }
}

/// Frame by frame, one `Update` of the action after each engine frame.
class AiActionTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        owner = &Make("Owner").AddComponent<MainProject::ObjectTagRegistrarOnEnable>();
    }

    /// Starts in frame 0, then steps frames 1 .. `frames`, writing "frame N" before each step.
    void Run(SequenceAction& action, int frames) {
        action.log.push_back("frame 0");
        action.Reset();
        action.Start();
        // Stops once the action is done, so the log has no frame lines after the one that
        // completed it. `Step` comes before `Update` so that waits see the new time.
        for (int frame = 1; frame <= frames && !action.IsNotInProgress(); ++frame) {
            Step();
            action.log.push_back("frame " + std::to_string(frame));
            action.Update();
        }
    }

    // A plain target that is neither unit nor car, so it also serves as the unfitting one for the
    // unit and car bases.
    ISceneObject* owner = nullptr;
};

TEST_F(AiActionTest, AMainSequenceEndingAtItsFirstStepCompletesInTheStartFrame) {
    // The `co_return` makes this lambda a coroutine even though it yields nothing.
    SequenceAction action(*owner, [](SequenceAction&) -> StepSequence { co_return; });
    EXPECT_EQ(action.State(), AiActionState::Non);
    action.Start();
    EXPECT_EQ(action.State(), AiActionState::IsCompleted);
    EXPECT_EQ(action.name(), "NoN");
}

TEST_F(AiActionTest, EveryHandOverToANestedSequenceCostsAFrame) {
    struct Case {
        const char* name;
        std::function<StepSequence(SequenceAction&)> body;
        std::vector<std::string> expected;
    };
    // In the first case frame 0 yields the walk, frames 1 and 2 log its steps, frame 3 only ends
    // it, and the caller resumes in frame 4. In the last case a wait of 1.5 frames is not over in
    // frame 1, ends in frame 2, and the caller resumes in frame 3.
    const Case cases[] = {
        {"a walk yielded in frame 0 starts in frame 1 and its caller resumes after it ends",
         [](SequenceAction& self) -> StepSequence {
             self.log.push_back("yield walk");
             co_yield Walk(self.log, 2);
             self.log.push_back("resume");
         },
         {"frame 0", "yield walk", "frame 1", "walk 1", "frame 2", "walk 2", "frame 3", "frame 4", "resume"}},
        {"a wait of 0 s ends in the next frame and its caller resumes one later",
         [](SequenceAction& self) -> StepSequence {
             self.log.push_back("yield wait");
             co_yield MainProject::AiWaitForSeconds(0);
             self.log.push_back("resume");
         },
         {"frame 0", "yield wait", "frame 1", "frame 2", "resume"}},
        {"a wait of 2 frames' time",
         [](SequenceAction& self) -> StepSequence {
             co_yield MainProject::AiWaitForSeconds(1.5f / 60.0f);
             self.log.push_back("resume");
         },
         {"frame 0", "frame 1", "frame 2", "frame 3", "resume"}},
    };
    for (const Case& c : cases) {
        SequenceAction action(*owner, c.body);
        // Ten frames are just an upper bound, as the longest case completes in frame 4.
        Run(action, 10);
        EXPECT_EQ(action.log, c.expected) << c.name;
        EXPECT_EQ(action.State(), AiActionState::IsCompleted) << c.name;
    }
}

// A depth of d makes d + 1 sequences, since the one at depth 0 runs too: 7 gives eight, and the
// main sequence makes nine. `log` is a reference held across the yields, so it must outlive all of
// them.
StepSequence Nest(std::vector<std::string>& log, int depth) {
    if (depth > 0) {
        co_yield Nest(log, depth - 1);
    } else {
        log.push_back("deepest");
    }
}

TEST_F(AiActionTest, SequencesNestDeeperThanTheInitialStack) {
    size_t deepest = 0;
    SequenceAction action(*owner, [](SequenceAction& self) -> StepSequence { co_yield Nest(self.log, 7); });
    action.Start();
    // The count is read before each Update because it falls again as the sequences end. No Step is
    // needed, since nothing here waits for time.
    while (!action.IsNotInProgress()) {
        deepest = std::max(deepest, action.RunningSequences());
        action.Update();
    }
    EXPECT_EQ(deepest, 9u) << "the main sequence and eight nested ones";
    EXPECT_THAT(action.log, ::testing::Contains("deepest"));
}

TEST_F(AiActionTest, AnUnknownYieldIsLoggedAndTheSequenceGoesOnNextFrame) {
    SequenceAction action(*owner, [](SequenceAction& self) -> StepSequence {
        co_yield 42;
        self.log.push_back("after");
    });
    Engine::Log::ClearCapture();
    action.Start();
    // The message is compared whole, so this text and the code that logs it must change together.
    EXPECT_THAT(Errors(), ::testing::ElementsAre("AiAction Unnown yield object: 42"));
    EXPECT_EQ(action.State(), AiActionState::InProgress);
    action.Update();
    EXPECT_THAT(action.log, ::testing::ElementsAre("after"));
    EXPECT_EQ(action.State(), AiActionState::IsCompleted);
}

/// Records the move direction the AI asks for.
class RecordingInput : public Engine::Component, public MainProject::UnitPart::IUnitInputProvider {
public:
    std::optional<Engine::Vector3> CurrentMoveDirection() const override { return direction; }
    void SetCurrentMoveDirection(std::optional<Engine::Vector3> value) override { direction = value; }
    void Reset() override { direction.reset(); }
    // Empty means that no direction is set, which is not the same as a zero vector.
    std::optional<Engine::Vector3> direction;
};

class WalkConfig : public MainProject::AiActionUnitBaseConfig {
public:
    // Only declared here, because the body needs the complete WalkNorth, which itself takes this
    // class as its template argument.
    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;
};

/// Walks north for ever through a nested walk that sets the input each step.
class WalkNorth : public MainProject::AiActionUnitBase<WalkConfig> {
public:
    using AiActionUnitBase::AiActionUnitBase;
    bool CanBeInterrupted() const override { return true; }
    int walkSteps = 0;

protected:
    StepSequence Implementation() override { co_yield Walking(); }

private:
    StepSequence Walking() {
        // Never ends by itself, so the action stays in progress until it is interrupted.
        while (true) {
            ++walkSteps;
            InputProvider()->SetCurrentMoveDirection(Engine::Vector3(0, 0, 1));
            co_yield nullptr;
        }
    }
};

std::unique_ptr<AiAction> WalkConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<WalkNorth>(target, *this);
}

TEST_F(AiActionTest, InterruptingDropsANestedWalkAndTheUnitInterruptLeavesItStanding) {
    Engine::SceneObject& object = Make("Walker");
    Testing::FakeUnit& unit = object.AddComponent<Testing::FakeUnit>();
    RecordingInput& input = object.AddComponent<RecordingInput>();
    WalkConfig config;
    ASSERT_TRUE(config.IsValidFor(unit));
    EXPECT_FALSE(config.IsValidFor(*owner));
    std::unique_ptr<AiAction> made = config.CreateInstance(unit);
    auto& action = static_cast<WalkNorth&>(*made);
    action.Start();
    // Start only yields the walk. These two updates give it its first and second step, hence a
    // `walkSteps` of 2.
    action.Update();
    action.Update();
    ASSERT_EQ(action.walkSteps, 2);
    ASSERT_TRUE(input.direction.has_value());

    // Interrupt drops the main sequence and the walk at once and puts the interrupt sequence in
    // their place without stepping it. The direction therefore stays set until the next Update
    // clears it.
    action.Interrupt();
    EXPECT_EQ(action.State(), AiActionState::Interrupting);
    EXPECT_FALSE(action.CanBeInterruptedNow()) << "not while interrupting";
    EXPECT_EQ(action.RunningSequences(), 1u) << "only the interrupt sequence";
    EXPECT_TRUE(input.direction.has_value()) << "the interrupt sequence has not stepped yet";
    action.Update();
    EXPECT_EQ(action.walkSteps, 2) << "the walk never steps again";
    EXPECT_FALSE(input.direction.has_value());
    EXPECT_EQ(action.State(), AiActionState::IsCompleted);
    action.Reset();
    EXPECT_EQ(action.State(), AiActionState::Non);
}

class DriveConfig : public MainProject::AiActionCarBaseConfig {
public:
    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;
};

class Drive : public MainProject::AiActionCarBase<DriveConfig> {
public:
    using AiActionCarBase::AiActionCarBase;

protected:
    // With no yield, the whole body runs inside Start, so a test can check the gear without an
    // Update.
    StepSequence Implementation() override {
        InputProvider()->SetTransmissionState(MainProject::TransmissionState::Reverse);
        co_return;
    }
};

std::unique_ptr<AiAction> DriveConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<Drive>(target, *this);
}

TEST_F(AiActionTest, TheBasesFindTheirUnitOrCarOrSayWhatIsMissing) {
    Testing::FakeCar& car = Make("Car").AddComponent<Testing::FakeCar>();
    DriveConfig drive;
    ASSERT_TRUE(drive.IsValidFor(car));
    EXPECT_FALSE(drive.IsValidFor(*owner));
    std::unique_ptr<AiAction> driving = drive.CreateInstance(car);
    EXPECT_EQ(static_cast<Drive&>(*driving).Car(), &car);
    driving->Start();
    // The fake car begins in Drive, so Reverse can only have come from the action.
    EXPECT_EQ(car.gear, MainProject::TransmissionState::Reverse);

    Engine::Log::ClearCapture();
    // An unfitting target still gives an action object; the error is logged while that object is
    // created, before any Start.
    std::unique_ptr<AiAction> noCar = drive.CreateInstance(*owner);
    std::unique_ptr<AiAction> noUnit = WalkConfig().CreateInstance(*owner);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Car are null on action ", "Unit are null on action "));
    EXPECT_EQ(static_cast<WalkNorth&>(*noUnit).InputProvider(), nullptr);
    noUnit->Start();
    // Has to come before the first Update: Walking has been yielded but not stepped, and a step
    // would call through the input provider, which is null here.
    noUnit->Interrupt();
    noUnit->Update();
    EXPECT_EQ(noUnit->State(), AiActionState::IsCompleted) << "the interrupt copes without a unit";
}

TEST_F(AiActionTest, AnActionIsValidOnlyWhenEveryEstimationIs) {
    Testing::FakeEstimationConfig valid;
    Testing::FakeEstimationConfig invalid;
    invalid.valid = false;
    Testing::ScriptedActionConfig action;
    // A null entry is passed over and does not make the action invalid.
    action.Estimations = {&valid, nullptr};
    EXPECT_TRUE(action.IsValidFor(*owner));
    action.Estimations.push_back(&invalid);
    EXPECT_FALSE(action.IsValidFor(*owner));
}

}  // namespace
