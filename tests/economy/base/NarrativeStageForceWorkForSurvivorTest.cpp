/*
 * Checks a story stage that puts a given survivor to work in a given building. BuildWith lays out
 * the scene as JSON, with the stage naming its survivor and post by object id, and EnterStage2
 * finishes stage 1 so that the forcing stage begins. The tests then count frames and look at three
 * places that must agree: the post's list of teleported names, the survivor's own work, and the
 * stored work entry. The cases are a post that is ready, one that wakes late, and a survivor who
 * already has work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/base/NarrativeStageForceWorkForSurvivor.h"
#include "economy/base/SurvivalUnitBase.h"
#include "economy/base/WorkBuildingBase.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptWorld.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace Testing {

/// A work building that records the survivors put into it at once.
class ForcedWorkPost : public MainProject::WorkBuildingBase {
public:
    std::vector<std::string> teleported;

    template <class V>
    void VisitFields(V& visit) {
        // Passes the visit on to the base class, so that the buildingName in the scene JSON
        // reaches the inherited field.
        WorkBuildingBase::VisitFields(visit);
    }

protected:
    void TeleportImplementation(MainProject::SurvivalUnitBase& survival) override {
        teleported.push_back(survival.UnitName());
    }
};

// Registers the type by name, which lets the scene JSON below create it with "type":
// "ForcedWorkPost".
TOWNHOLD_COMPONENT(ForcedWorkPost);

namespace {

using Engine::Json;
using MainProject::SurvivalUnitBase;
using MainProject::SurvivalUnitState;

/// Stage 2 of two forces the survivor "Ann" (id 100) into the post "North" (id 101); a second post
/// "South" (id 102) stands beside it. Stage 1 ends when the test says so.
class NarrativeStageForceWorkForSurvivorTest : public ScriptWorld {
protected:
    void BuildWith(bool northActive) {
        Json stage = StageObject(2, 2);
        stage["components"].push_back(
            {{"type", "NarrativeStageForceWorkForSurvivor"}, {"surv", 100}, {"work", 101}});
        const auto post = [](const char* name, int id, bool active) {
            return Json{{"name", name},
                        {"id", id},
                        {"active", active},
                        {"components", Json::array({{{"type", "ForcedWorkPost"}, {"buildingName", name}}})}};
        };
        // The null entry stands in the place of stage 1, so the forcing stage is the second one;
        // Stage(1) in EnterStage2 is the one before it.
        Build(2, {}, {nullptr, stage},
              {{{"name", "Ann"},
                {"id", 100},
                {"components", Json::array({{{"type", "SurvivalUnitBase"}, {"unitName", "Ann"}}})}},
               post("North", 101, northActive),
               post("South", 102, true)});
        Step(1);
    }
    SurvivalUnitBase& Ann() const { return *Object("Ann").GetComponent<SurvivalUnitBase>(); }
    ForcedWorkPost& Post(const char* name) const { return *Object(name).GetComponent<ForcedWorkPost>(); }
    void EnterStage2() {
        Stage(1).CompleteStage();
        Step(1);
    }
};

TEST_F(NarrativeStageForceWorkForSurvivorTest, PutsTheSurvivorIntoItsBuildingTwoFramesAfterTheStageStarts) {
    BuildWith(true);
    EnterStage2();
    ASSERT_EQ(CurrentName(), "S2");
    // EnterStage2 has already stepped one frame of the new stage, so this is the second frame, and
    // the teleport is due on the one after.
    Step(1);
    EXPECT_TRUE(Post("North").teleported.empty()) << "the buildings may still be registering";
    Step(1);
    EXPECT_EQ(Post("North").teleported, std::vector<std::string>{"Ann"});
    EXPECT_EQ(Ann().State(), SurvivalUnitState::OnWork);
    EXPECT_EQ(Engine::SettingsStore::GetString("AnnWork", ""), "North");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NarrativeStageForceWorkForSurvivorTest, ABuildingNotYetStandingTakesTheSurvivorWhenItRegisters) {
    BuildWith(false);
    EnterStage2();
    Step(5);
    // South is active and free all this time, so having no work shows that the stage waits for its
    // own post and does not settle for another.
    EXPECT_EQ(Ann().Work(), nullptr);
    Object("North").SetActive(true);
    // Read without a Step in between: the teleport has to happen inside SetActive, as the post
    // wakes and registers.
    EXPECT_EQ(Post("North").teleported, std::vector<std::string>{"Ann"});
    EXPECT_TRUE(Post("South").teleported.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(NarrativeStageForceWorkForSurvivorTest, ASurvivorAlreadyAtWorkStaysThereWithoutAnErrorLine) {
    // Escorted after a rescue, or put back at its post from the store on a later play.
    BuildWith(true);
    // Given before stage 2 starts, so the stage finds the survivor employed and must leave the
    // post, the store entry and North's Busy flag alone.
    Ann().SetWork(Post("South"), true);
    EnterStage2();
    Step(5);
    EXPECT_EQ(Ann().Work(), &Post("South"));
    EXPECT_TRUE(Post("North").teleported.empty());
    EXPECT_FALSE(Post("North").Busy());
    EXPECT_EQ(Engine::SettingsStore::GetString("AnnWork", ""), "South");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
