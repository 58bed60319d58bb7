/*
 * Checks how the controller steps its brains each frame and how it copes with changes to its list
 * in the middle of a pass. The fixture prepares three owners, each matched by index with a brain
 * config and a scripted action. The tests register them, advance frames with Step and count the
 * lines the actions logged. Hooks on a step or an end let an action call back into the controller
 * while it is being run.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "citylife/ai/AiController.h"
#include "citylife/ai/AiFakes.h"
#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using MainProject::AiController;
using MainProject::BrainConfig;
using MainProject::ISceneObject;
using Testing::ScriptedActionConfig;

/// Three owners, each with a one-action brain whose action runs for ever and logs its steps.
class AiControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        controller = &Make("AiController").AddComponent<AiController>();
        for (int i = 0; i < 3; ++i) {
            owners.push_back(
                &Make("Owner" + std::to_string(i)).AddComponent<MainProject::ObjectTagRegistrarOnEnable>());
            actions.push_back(std::make_unique<ScriptedActionConfig>(std::to_string(i)));
            brains.push_back(std::make_unique<BrainConfig>());
            // The brain config keeps a raw pointer to the action config. The unique_ptr holds that
            // address steady when the vector grows.
            brains.back()->Actions.push_back(actions.back().get());
        }
    }

    // Registers in index order, so owner 0 is stepped first and owner 2 last.
    void AddAll() {
        for (int i = 0; i < 3; ++i) {
            controller->AddObject(owners[i], brains[i].get());
        }
    }

    AiController* controller = nullptr;
    std::vector<ISceneObject*> owners;
    std::vector<std::unique_ptr<ScriptedActionConfig>> actions;
    std::vector<std::unique_ptr<BrainConfig>> brains;
};

TEST_F(AiControllerTest, EveryFrameStepsEachBrainOnceInRegistrationOrder) {
    AddAll();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        actions[i]->onStep = [&order, i] { order.push_back(std::to_string(i)); };
    }
    // The first frame both chooses an action and steps it, so two frames give two full rounds.
    Step(2);
    EXPECT_THAT(order, ::testing::ElementsAre("0", "1", "2", "0", "1", "2"));
}

TEST_F(AiControllerTest, RemovingDisposesEveryBrainOfTheOwnerAndKeepsTheOthersInOrder) {
    AddAll();
    // Owner 1 now has two brains, and the one made from the first config shares its log with owner
    // 0's brain. A single "dispose" in that log therefore shows that owner 0's brain was left
    // alone.
    controller->AddObject(owners[1], brains[0].get());
    controller->RemoveObject(&Make("Stranger").AddComponent<MainProject::ObjectTagRegistrarOnEnable>());
    EXPECT_EQ(controller->Brains().size(), 4u) << "an owner without a brain changes nothing";

    controller->RemoveObject(owners[1]);
    ASSERT_EQ(controller->Brains().size(), 2u);
    EXPECT_EQ(&controller->Brains()[0]->Target(), owners[0]);
    EXPECT_EQ(&controller->Brains()[1]->Target(), owners[2]);
    EXPECT_EQ(actions[1]->Count("dispose"), 1);
    EXPECT_EQ(actions[0]->Count("dispose"), 1) << "the owner's second brain, of the first asset";
    // A null owner or a null config adds nothing.
    controller->AddObject(nullptr, brains[0].get());
    controller->AddObject(owners[0], nullptr);
    EXPECT_EQ(controller->Brains().size(), 2u);
}

TEST_F(AiControllerTest, BrainsRemovedDuringAPassAreSkippedAndDisposedSafely) {
    struct Case {
        const char* name;
        int remover;  // whose step removes
        int removed;  // whose brain
        std::vector<std::string> steps;
    };
    // Brain 1 does the removing in each case. Brain 0 has already stepped by then, so removing it
    // still gives 0, 1, 2; brain 2 has yet to step and is skipped, giving 0, 1.
    const Case cases[] = {
        {"its own", 1, 1, {"0", "1", "2"}},
        {"an earlier one", 1, 0, {"0", "1", "2"}},
        {"a later one", 1, 2, {"0", "1"}},
    };
    for (const Case& c : cases) {
        // The first case uses the world that the test framework has already set up; the others
        // build a new one by hand. TearDown comes before the clears because disposed actions write
        // into their configs.
        if (&c != &cases[0]) {
            TearDown();
            owners.clear();
            actions.clear();
            brains.clear();
            SetUp();
        }
        AddAll();
        Step();  // every brain has chosen
        std::vector<std::string> steps;
        for (int i = 0; i < 3; ++i) {
            // Drops the lines of the choosing frame, so the counts below start with the pass that
            // removes.
            actions[i]->log.clear();
            actions[i]->onStep = [this, &steps, &c, i] {
                steps.push_back(std::to_string(i));
                if (i == c.remover) {
                    controller->RemoveObject(owners[c.removed]);
                    // Another brain is disposed of within the call, but a brain that removes
                    // itself still has its own sequence on the call stack.
                    EXPECT_EQ(actions[c.removed]->Count("dispose"), c.removed == c.remover ? 0 : 1)
                        << c.name << ": a running step keeps its brain until it returns";
                }
            };
        }
        Step();
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(actions[c.removed]->Count("dispose"), 1) << c.name;
        EXPECT_EQ(controller->Brains().size(), 2u) << c.name;
        // Where brain 1 is still registered, it asks for the same removal again, and that must
        // change nothing.
        Step();
        EXPECT_EQ(actions[c.removed]->Count("step"), c.removed == 2 ? 0 : 1)
            << c.name << ": never stepped again";
    }
}

TEST_F(AiControllerTest, ABrainRemovedDuringItsOwnEndingStepMakesNoNewChoice) {
    AddAll();
    // Frame 1 logs start and step; frame 2 leaves the loop, logs the end and runs `onEnd`.
    actions[0]->steps = 1;
    actions[0]->onEnd = [this] { controller->RemoveObject(owners[0]); };
    Step(2);
    EXPECT_EQ(actions[0]->Count("end"), 1);
    EXPECT_EQ(actions[0]->Count("start"), 1) << "no new choice after the step that removed it";
    EXPECT_EQ(actions[0]->Count("dispose"), 1);
}

TEST_F(AiControllerTest, ABrainAddedDuringAPassIsFirstSteppedInTheNextFrame) {
    controller->AddObject(owners[0], brains[0].get());
    bool added = false;
    actions[0]->onStep = [this, &added] {
        // The hook runs in every frame, so the flag keeps it from adding another brain each time.
        if (!added) {
            added = true;
            controller->AddObject(owners[1], brains[1].get());
        }
    };
    Step();
    EXPECT_EQ(actions[1]->Count("step"), 0);
    Step();
    EXPECT_EQ(actions[1]->Count("step"), 1);
}

TEST_F(AiControllerTest, ABrainWhoseOwnerIsDestroyedGoesWithoutBeingStepped) {
    AddAll();
    Step();
    Engine::SceneObject::Destroy(owners[1]->sceneObject());
    // No RemoveObject is called here, so the controller has to drop the brain by itself. The step
    // count is read after these two frames and must not change in the next one.
    Step(2);
    const int steps = actions[1]->Count("step");
    Step();
    EXPECT_EQ(controller->Brains().size(), 2u);
    EXPECT_EQ(actions[1]->Count("step"), steps);
    EXPECT_EQ(actions[1]->Count("dispose"), 1);
}

}  // namespace
