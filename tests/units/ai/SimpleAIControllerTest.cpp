/*
 * Drives the AI controller with steps that write each call into a shared log, so the tests can
 * compare exact call sequences as well as the resulting step. A test makes step assets with Step,
 * links them with Graph and wakes a unit on the result with Unit. Think then runs just enough
 * frames for the controller to act, and Take hands over the log and empties it, so a comparison
 * covers the calls since the last Take. Steps read their asset on each call, which lets a test
 * change the answers between two ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedStep.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/ai/ChangeBrainHelper.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/SimpleBrainConfig.h"

namespace {

using MainProject::SimpleAI::SimpleAIController;
using MainProject::SimpleAI::SimpleAIStepBase;
using MainProject::SimpleAI::SimpleAIStepConfigBase;
using MainProject::SimpleAI::SimpleBrainConfig;
using Testing::ScriptedStep;
using Testing::ScriptedStepConfig;

constexpr float FRAME = 0.1f;         // seconds per test frame
// Lies midway between two and three frames, so rounding in the summed frame times cannot move the
// acting frame: 0.2 s is clearly short of it and 0.3 s clearly past it.
constexpr float THINK_DELAY = 0.25f;  // acts on every third frame of 0.1 s

/// Scripted steps and graphs built in code, on a unit whose controller wakes with a given graph.
class SimpleAIControllerTest : public Testing::TestWorld {
protected:
    // Returned references stay valid while more assets are added, because the vector holds
    // pointers and growing it moves only those. The name hides the world's own Step, which is why
    // frames are run through TestWorld::Step.
    ScriptedStepConfig& Step(const std::string& label) {
        assets.push_back(std::make_unique<ScriptedStepConfig>(label, log));
        assets.back()->ThinkDelay = THINK_DELAY;
        return *assets.back();
    }
    /// Entries as (step, next steps).
    SimpleBrainConfig& Graph(
        std::vector<std::pair<const SimpleAIStepConfigBase*, std::vector<const SimpleAIStepConfigBase*>>>
            entries) {
        // The order of the entries matters: the first one becomes the start step.
        brains.push_back(std::make_unique<SimpleBrainConfig>());
        for (auto& [step, next] : entries) {
            brains.back()->StepsInfo.push_back({step, next});
        }
        return *brains.back();
    }
    SimpleAIController& Unit(const SimpleBrainConfig* brain) {
        Engine::SceneObject& object = Make("Walker");
        // The object is switched off while it is put together, so the controller wakes only once
        // its graph is set.
        object.SetActive(false);
        object.AddComponent<Testing::FakeUnit>();
        SimpleAIController& controller = object.AddComponent<SimpleAIController>();
        controller.SetDefaultBrainConfig(brain);
        object.SetActive(true);
        return controller;
    }
    /// Runs frames until just after the next think tick.
    void Think(int ticks = 1) { TestWorld::Step(3 * ticks, FRAME); }
    // The cast holds because the graphs and custom steps here are made of ScriptedStepConfig
    // assets, which build nothing but ScriptedStep.
    static std::string Current(const SimpleAIController& controller) {
        const auto* step = static_cast<const ScriptedStep*>(controller.CurrentStep());
        return step != nullptr ? step->Asset().label : "none";
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<ScriptedStepConfig>> assets;
    std::vector<std::unique_ptr<SimpleBrainConfig>> brains;
};

TEST_F(SimpleAIControllerTest, WakesInTheStartStepAndActsOncePerThinkDelay) {
    ScriptedStepConfig& a = Step("A");
    // A step that may not exit and has no next steps stays current, so each tick shows up in the
    // log as an update.
    a.ableExit = false;
    SimpleAIController& controller = Unit(&Graph({{&a, {}}}));
    // Woken: the graph is built and entered, then the enable restarts it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A enter -", "A exit", "A enter -"}));
    std::vector<int> actingFrames;
    for (int frame = 1; frame <= 9; ++frame) {
        TestWorld::Step(1, FRAME);
        if (!Take().empty()) {
            actingFrames.push_back(frame);
        }
    }
    // The count starts from zero after each tick. If the 0.05 s left over at frame 3 were carried
    // on, the next tick would come at about frame 5 instead of 6.
    EXPECT_EQ(actingFrames, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Current(controller), "A");
}

TEST_F(SimpleAIControllerTest, AChangeResetsTheCountSoTheNewStepFirstActsAFullDelayLater) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& b = Step("B");
    // Without this B would be free to go back to A on its first tick, and no update of B would be
    // seen.
    b.ableExit = false;
    SimpleAIController& controller = Unit(&Graph({{&a, {&b}}, {&b, {}}}));
    Take();
    Think();
    // The next step is asked before the current one exits, and the tick that changes the step
    // updates neither of them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B able-enter", "A exit", "B enter A"}));
    TestWorld::Step(2, FRAME);
    EXPECT_TRUE(Take().empty());
    TestWorld::Step(1, FRAME);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B update", "B updated"}));
    EXPECT_EQ(Current(controller), "B");
}

// Runs one tick from step C for each row and checks both where it ends and who was asked. Next
// steps are asked in order, up to the first yes, when C is able to exit or able to start a next
// step. The previous step is asked last, and only when C is able to exit. For example, a held but
// open C whose next steps both refuse stays in C without asking P.
TEST_F(SimpleAIControllerTest, ChangeRules) {
    struct Case {
        const char* name;
        bool ableExit;
        bool ableStartNext;
        int candidates;  // next steps of C: N1, then N2
        bool n1Enters, n2Enters;
        std::optional<bool> previousEnters;  // C reached from P; empty: C is the start step
        const char* expected;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"held and closed: nobody is asked", false, false, 2, true, true, true, "C", {}},
        {"held, open: the first enterable next step",
         false,
         true,
         2,
         false,
         true,
         true,
         "N2",
         {"N1 able-enter", "N2 able-enter"}},
        {"held, open, none can enter: never back",
         false,
         true,
         2,
         false,
         false,
         true,
         "C",
         {"N1 able-enter", "N2 able-enter"}},
        {"held, open, no next steps", false, true, 0, false, false, true, "C", {}},
        {"free: asking stops at the first yes", true, true, 2, true, true, true, "N1", {"N1 able-enter"}},
        {"free, closed: still on", true, false, 1, true, false, std::nullopt, "N1", {"N1 able-enter"}},
        {"free, none can enter: back",
         true,
         true,
         2,
         false,
         false,
         true,
         "P",
         {"N1 able-enter", "N2 able-enter", "P able-enter"}},
        {"free, back refused", true, true, 1, false, false, false, "C", {"N1 able-enter", "P able-enter"}},
        {"free, no next steps: back", true, true, 0, false, false, true, "P", {"P able-enter"}},
        {"free, nothing to go to", true, true, 0, false, false, std::nullopt, "C", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStepConfig& p = Step("P");
        ScriptedStepConfig& current = Step("C");
        ScriptedStepConfig& n1 = Step("N1");
        ScriptedStepConfig& n2 = Step("N2");
        std::vector<const SimpleAIStepConfigBase*> next;
        if (c.candidates > 0)
            next.push_back(&n1);
        if (c.candidates > 1)
            next.push_back(&n2);
        // With P as the start step, C is reached by a real change and so has a previous step.
        // Otherwise C is the start step itself, and P is in the graph but linked to nothing, so it
        // must not be asked.
        SimpleAIController& controller =
            c.previousEnters.has_value()
                ? Unit(&Graph({{&p, {&current}}, {&current, next}, {&n1, {}}, {&n2, {}}}))
                : Unit(&Graph({{&current, next}, {&p, {}}, {&n1, {}}, {&n2, {}}}));
        if (c.previousEnters.has_value()) {
            Think();
            ASSERT_EQ(Current(controller), "C");
        }
        // The answers are set only after C is reached, because getting there needs the default
        // answers. They count from the next tick on.
        current.ableExit = c.ableExit;
        current.ableStartNext = c.ableStartNext;
        n1.ableEnter = c.n1Enters;
        n2.ableEnter = c.n2Enters;
        p.ableEnter = c.previousEnters.value_or(false);
        // Drops the calls made on the way to C, which would otherwise show up among the questions.
        Take();
        Think();
        EXPECT_EQ(Current(controller), c.expected);
        std::vector<std::string> asked = Take();
        // Keeps the questions alone; enter, exit and update lines are covered by other tests.
        std::erase_if(asked, [](const std::string& line) { return !line.ends_with("able-enter"); });
        EXPECT_EQ(asked, c.asked);
        controller.GetObject().SetActive(false);  // quiet from here on: a switched-off graph does not tick
    }
}

TEST_F(SimpleAIControllerTest, GoingBackWalksThePreviousChainOneStepPerTick) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& b = Step("B");
    ScriptedStepConfig& c = Step("C");
    SimpleAIController& controller = Unit(&Graph({{&a, {&b}}, {&b, {&c}}, {&c, {}}}));
    // The first tick goes from A to B, the second from B to C.
    Think(2);
    ASSERT_EQ(Current(controller), "C");
    c.ableEnter = false;  // from here nothing goes forward again
    Take();
    Think();
    EXPECT_EQ(Current(controller), "B");
    // A step entered by going back is given no previous step, hence the dash.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B able-enter", "C exit", "B enter -"}));
    // B still remembers A from its first entry. Were that link lost on the way back, the chain
    // would end in B and the next tick could not reach A.
    ASSERT_NE(controller.CurrentStep()->PreviousStep, nullptr);
    Think();
    EXPECT_EQ(Current(controller), "A");
}

TEST_F(SimpleAIControllerTest, ChangeBrainRebuildsAndExitsTheOldStepTwiceBeforeItGoes) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& x = Step("X");
    SimpleBrainConfig& first = Graph({{&a, {}}});
    SimpleBrainConfig& second = Graph({{&x, {}}});
    SimpleAIController& controller = Unit(&first);
    Take();
    controller.ChangeBrain(&first);
    EXPECT_TRUE(Take().empty()) << "the active graph is not restarted";
    controller.ChangeBrain(&second);
    // The old step gets Exit twice, so a step's Exit has to bear being called again. It is
    // destroyed only after the new start step has been entered.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A exit", "A exit", "X enter -", "A gone"}));
    EXPECT_EQ(controller.ActiveBrain(), &second);
    EXPECT_EQ(Current(controller), "X");
}

TEST_F(SimpleAIControllerTest, ChangeBrainHelperSwapsTheGraphOfItsController) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& x = Step("X");
    SimpleBrainConfig& second = Graph({{&x, {}}});
    SimpleAIController& controller = Unit(&Graph({{&a, {}}}));
    // The helper sits on another object than the unit, so it reaches the controller through its AI
    // field alone.
    auto& helper = Make("Button").AddComponent<MainProject::SimpleAI::ChangeBrainHelper>();
    helper.NewConfig = &second;
    helper.ChangeBrain();  // without a controller: nothing
    EXPECT_EQ(Current(controller), "A");
    helper.AI = &controller;
    // A cutscene signal or a button reaches it by name, as authored data does.
    EXPECT_EQ(Engine::Methods::InvokeOnObject(helper.GetObject(), "ChangeBrain"), 1);
    EXPECT_EQ(Current(controller), "X");
}

TEST_F(SimpleAIControllerTest, CustomStepsPushInFrontAndPopBackToTheSameStep) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& work = Step("Work");
    ScriptedStepConfig& climb = Step("Climb");
    // Both custom steps hold, so neither leaves by itself during the ticks below and the changes
    // seen come from the explicit calls.
    work.ableExit = climb.ableExit = false;
    SimpleAIController& controller = Unit(&Graph({{&a, {}}}));
    SimpleAIStepBase* start = controller.CurrentStep();
    Take();
    SimpleAIStepBase* pushed = controller.SetCustomAIStep(&work);
    EXPECT_EQ(pushed, controller.CurrentStep());
    EXPECT_EQ(pushed->PreviousStep, start);
    controller.SetCustomAIStep(&climb);
    // A push asks nobody: no able-enter is logged, and Work is exited although it is not able to
    // exit. Each pushed step keeps the one it replaced as its previous step, which gives the chain
    // Climb, Work, A.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A exit", "Work enter A", "Work exit", "Climb enter Work"}));
    Think(3);
    EXPECT_EQ(Current(controller), "Climb") << "a custom step without next steps that holds stays";
    Take();
    controller.RemoveCustomAIStep();
    EXPECT_EQ(controller.CurrentStep(), pushed);
    // The first pop already clears the custom config, although Work, itself a pushed step, is
    // current again.
    EXPECT_EQ(controller.CustomStepConfig(), nullptr);
    controller.RemoveCustomAIStep();
    EXPECT_EQ(controller.CurrentStep(), start);
    // Each pop exits the top step, enters the one below without a previous step and only then
    // destroys the popped one. The steps below are the same objects as before, not rebuilt ones.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Climb exit", "Work enter -", "Climb gone", "Work exit",
                                                "A enter -", "Work gone"}));
    controller.RemoveCustomAIStep();  // the start step has no previous step: nothing
    EXPECT_EQ(controller.CurrentStep(), start);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SimpleAIControllerTest, EnablingAgainRestartsAndRebuildsTheCustomStep) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& b = Step("B");
    ScriptedStepConfig& work = Step("Work");
    work.ableExit = false;
    SimpleAIController& controller = Unit(&Graph({{&a, {&b}}, {&b, {}}}));
    b.ableExit = false;
    Think();
    ASSERT_EQ(Current(controller), "B");
    controller.SetCustomAIStep(&work);
    Take();
    controller.SetEnabled(false);
    EXPECT_TRUE(Take().empty()) << "disabling exits nothing";
    controller.SetEnabled(true);
    // Enabling restarts the graph in its start step A, not in B where it had been, and then puts a
    // newly built Work in front. The old Work is destroyed last.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Work exit", "A enter -", "A exit", "Work enter A", "Work gone"}));
    // One build comes from the push and one from enabling again.
    EXPECT_EQ(work.built, 2);
    // The rebuilt step therefore goes back to A, while the first one would have gone back to B.
    EXPECT_EQ(controller.CurrentStep()->PreviousStep, controller.Steps().front().get());
}

TEST_F(SimpleAIControllerTest, AStepPoppedInsideItsOwnUpdateLivesUntilTheUpdateReturns) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& climb = Step("Climb");
    climb.ableExit = false;
    SimpleAIController& controller = Unit(&Graph({{&a, {}}}));
    // Pops the very step whose Update is running, which a step may do when its own work is
    // finished.
    climb.onUpdate = [&controller] { controller.RemoveCustomAIStep(); };
    controller.SetCustomAIStep(&climb);
    Take();
    Think();
    // After the callback the step still logs "updated" through its own asset, so the object has to
    // exist until then. Destroying it inside the pop would leave the rest of Update working on a
    // dead object.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Climb update", "Climb exit", "A enter -", "Climb updated",
                                                "Climb gone"}));
    EXPECT_EQ(Current(controller), "A");
}

TEST_F(SimpleAIControllerTest, BadGraphsRunNothingAndLogNothing) {
    ScriptedStepConfig& a = Step("A");
    ScriptedStepConfig& stranger = Step("Stranger");
    SimpleAIController& none = Unit(nullptr);
    SimpleAIController& empty = Unit(&Graph({}));
    // A has a next step that is no entry of the graph.
    SimpleAIController& strangerNext = Unit(&Graph({{&a, {&stranger}}}));
    Think(2);
    EXPECT_EQ(none.CurrentStep(), nullptr);
    EXPECT_EQ(empty.CurrentStep(), nullptr);
    none.RemoveCustomAIStep();
    EXPECT_EQ(Current(strangerNext), "A");
    // The link to a step without an entry is dropped when the graph is built, and that asset never
    // builds a step. A itself runs as usual.
    EXPECT_TRUE(strangerNext.CurrentStep()->NextSteps.empty());
    EXPECT_EQ(stranger.built, 0);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
