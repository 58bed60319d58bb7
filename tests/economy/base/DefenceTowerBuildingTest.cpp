/*
 * Plays a survivor taking up work on a defence tower by two paths: a rescue that goes through the
 * ladder cutscene, and a stored job that skips it. Both spawn the pair from templates through the
 * level's object pool, step the world and end in ExpectPosted, which checks the same final pose,
 * parent, weapon and AI step. The settings store links the paths: the first test reads the entry
 * that the work leaves there, the second writes its entries before anything spawns.
 */
#include <gtest/gtest.h>

#include "economy/base/BaseController.h"
#include "economy/base/DefenceTowerBuilding.h"
#include "economy/base/SurvivalUnitBase.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/cutscene/PlayableDirector.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SettingsStore.h"
#include "support/ShippedContentWorld.h"
#include "units/ai/SimpleAIController.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/UnitWeaponController.h"

namespace Testing {
namespace {

using MainProject::DefenceTowerBuilding;
using MainProject::SurvivalUnitBase;
using MainProject::SurvivalUnitState;

constexpr int FRAMES_PER_SECOND = 60;

/// The shipped survivor a few steps from the shipped tower, on a floor without a navigation mesh: the
/// walk to the ladder counts as done at once and the climb starts where the survivor stands.
class DefenceTowerBuildingTest : public ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Engine::SettingsStore::ResetForTests();
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height at
        // which both objects are spawned.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {80, 1, 80};
    }
    void TearDown() override {
        Engine::SettingsStore::ResetForTests();
        ShippedLevelWorld::TearDown();
    }

    Engine::SceneObject& Spawn(const std::string& templatePath, Engine::Vector3 at) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(templatePath);
        // The object comes from the level pool, so the InGameContext must exist before the first
        // Spawn.
        Engine::SceneObject* object = MainProject::InGameContext::LevelObjectsPool().Pop(source);
        object->GetTransform().SetPosition(at);
        return *object;
    }
    void SpawnBoth() {
        tower = Spawn("economy/base/DefenceTower", {6, 0, 4}).GetComponent<DefenceTowerBuilding>();
        survivor = Spawn("templates/units/Survivor", {3, 0, 1}).GetComponent<SurvivalUnitBase>();
    }
    // Rounds to the nearest whole frame: 1.0 s gives 60 frames, and 0.21 s (12.6 frames) gives 13.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }
    const char* CurrentStep() const {
        const MainProject::SimpleAI::SimpleAIStepBase* step = survivor->AIController()->CurrentStep();
        // A real string for the idle case lets EXPECT_STREQ print a readable mismatch instead of a
        // null pointer.
        return step != nullptr ? step->KindName() : "none";
    }
    /// The survivor stands on the post, held there, facing out with the tower's weapon.
    void ExpectPosted() const {
        Engine::Transform& unit = survivor->GetTransform();
        EXPECT_LT((unit.Position() - tower->WorkPosition()).Magnitude(), 0.01f);
        EXPECT_EQ(unit.Parent(), &tower->GetTransform());
        // A dot product above 0.99 allows about 8 degrees between the two forward directions.
        EXPECT_GT(Engine::Vector3::Dot(unit.Forward(), tower->GetTransform().Forward()), 0.99f);
        EXPECT_TRUE(survivor->GetObject().GetComponent<Engine::Rigidbody>()->IsKinematic);
        const auto* weapons =
            survivor->GetObject().GetComponent<MainProject::WeaponPart::UnitWeaponController>();
        // A failed ASSERT leaves this helper but not the calling test; it is here to keep the next
        // line from reading through a null weapon.
        ASSERT_NE(weapons->ActiveWeapon(), nullptr);
        EXPECT_EQ(weapons->ActiveWeapon()->WeaponConfig(),
                  Engine::AssetDatabase::Load<MainProject::WeaponPart::WeaponConfig>("weapons/Rifle"));
        EXPECT_STREQ(CurrentStep(), "TowerGuardianAIState");
    }

    DefenceTowerBuilding* tower = nullptr;
    SurvivalUnitBase* survivor = nullptr;
};

TEST_F(DefenceTowerBuildingTest, ARescuedSurvivorWalksToTheLadderClimbsInTheCutsceneAndTakesThePost) {
    SpawnBoth();
    Step();
    survivor->MarkAsSaved();
    // Stops on the first frame that shows OnWork, and gives up after 60 frames so that a survivor
    // who never gets work fails the ASSERT below instead of hanging the test.
    for (int frame = 0; frame < FRAMES_PER_SECOND && survivor->State() != SurvivalUnitState::OnWork;
         ++frame) {
        Step();
    }
    ASSERT_EQ(survivor->State(), SurvivalUnitState::OnWork);
    EXPECT_TRUE(tower->Busy());
    EXPECT_STREQ(CurrentStep(), "ClimbOnDefenceTowerAIStep");

    Seconds(1.0f);
    Engine::PlayableDirector* director = tower->TimelineDirector();
    ASSERT_TRUE(director->IsPlaying()) << "no path: the climb starts where the survivor stands";
    EXPECT_FALSE(tower->IsCompleted());
    EXPECT_STREQ(CurrentStep(), "IdleAIStep") << "the walk is popped before the climb";
    // During the climb the survivor hangs under the director's transform; ExpectPosted later wants
    // the tower as parent, so the end of the cutscene has to move it over.
    EXPECT_EQ(survivor->GetTransform().Parent(), &director->GetTransform());

    // The cutscene may already be partly played here, so its full length plus 0.2 s is sure to run
    // past the end.
    Seconds(director->Duration() + 0.2f);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_TRUE(tower->IsCompleted());
    ExpectPosted();
    // Checking again a second later catches a survivor who reaches the post but then drifts off it
    // or changes step.
    Seconds(1);
    ExpectPosted();
    EXPECT_EQ(Engine::SettingsStore::GetString(survivor->UnitWorkName()), tower->BuildingName());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DefenceTowerBuildingTest, StoredWorkPutsTheSurvivorOnThePostAtOnceWithoutTheCutscene) {
    // Both entries are written before SpawnBoth, so they are in the store whenever the survivor
    // reads it while waking or on its first frame.
    Engine::SettingsStore::SetInt("SurvivorSt", 1);
    Engine::SettingsStore::SetString("SurvivorWork", "DefenceTower");
    SpawnBoth();
    Step();
    EXPECT_EQ(survivor->State(), SurvivalUnitState::OnWork);
    EXPECT_FALSE(tower->TimelineDirector()->IsPlaying());
    EXPECT_TRUE(tower->IsCompleted());
    ExpectPosted();
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
