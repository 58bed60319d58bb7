// The driving town's shipped level script: its stages play in sibling order, and a level resumed at a
// stage finds what that stage's work needs (a car with a get-in button and a route to the workshop,
// bandits on the navigation mesh, the mechanic's extinguisher where the arrow points, fires burning at
// the block the arrow points to, the card's count).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "citylife/cars/InteractionGetInCarTrigger.h"
#include "citylife/waypoints/WaypointBase.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/units/IUnit.h"
#include "levelscript/actions/NarrativeStageActionSpawnUnits.h"
#include "levelscript/actions/NarrativeStageActionTurnFireQuest.h"
#include "levelscript/finish/FinishControllerWithCard.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "levelscript/guidance/GPSController.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FinishPanelBase.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/script/NarrativeSequence.h"
#include "levelscript/script/NarrativeStage.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/storage/SettingsStore.h"
#include "support/TestWorld.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"

namespace {

using Engine::SettingsStore;
using Engine::Vector3;
using MainProject::NarrativeSequence;
using MainProject::NarrativeStage;

constexpr int TWO_SECONDS = 120;  // frames of 1/60 s
// These are zero-based positions in the stage order that the first test pins down, from TakeACar
// at 1 to FireOnTheRingRoad at 4. Inserting or moving a stage in the level means changing them
// too.
constexpr int TAKE_A_CAR = 1;
constexpr int WAVE = 2;
constexpr int EXTINGUISHER = 3;
constexpr int FIRE = 4;
constexpr float ON_MESH = 0.5f;      // metres from a point to the navigation mesh
constexpr float BLOCK_SIZE = 10.0f;  // metres from the arrow's mark to any fire of the block

/// Town2 as the game loads it, resumed at a stored stage (none: from its first stage).
class Town2ScriptContentTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The configuration is a global that must be in place before Load brings in the scene;
        // TearDown clears it so that it does not carry over to the next test.
        Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
        ASSERT_NE(Game::GameConfig, nullptr);
    }
    void TearDown() override {
        Game::GameConfig = nullptr;
        TestWorld::TearDown();
    }

    // Resumes the level the way the game does, through the settings store: the index has to be
    // written before the scene loads, because the script picks its stage when it starts.
    void Load(int storedStage) {
        SettingsStore::SetInt(NarrativeSequence::LAST_STAGE_ID_KEY, storedStage);
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Town2"));
        Step(2);
        script = NarrativeSequence::Find();
        ASSERT_NE(script, nullptr);
        ASSERT_NE(script->CurrentStage(), nullptr);
        // Confirms that the stored index was really taken up. A script that rejects an index
        // starts at its first stage, and the failure would otherwise appear later as a missing car
        // or fire.
        ASSERT_EQ(script->GetStageId(script->CurrentStage()), storedStage);
    }

    // Takes a zero-based index, unlike the one-based Stage of the script tests.
    NarrativeStage* Stage(int index) const { return script->AllStages().at(index).Get(); }

    static Vector3 PositionOf(const char* name) {
        const Engine::SceneObject* object = Engine::Find::ObjectByName(name);
        // ASSERT_NE cannot be used in a function that returns a value, so a missing object is
        // recorded as a failure and the origin is returned in its place.
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? object->GetTransform().Position() : Vector3::Zero();
    }

    NarrativeSequence* script = nullptr;
};

TEST_F(Town2ScriptContentTest, ItsStagesFollowOneAnotherInSiblingOrderAndTheLastIsNeverStored) {
    Load(0);
    const auto& stages = script->AllStages();
    std::vector<std::string> names;
    for (const auto& stage : stages) {
        names.push_back(stage->GetObject().Name());
    }
    // The whole list is compared, so an added, removed, renamed or reordered stage fails here
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"ArriveInTown", "TakeACar", "BanditsAtTheWorkshop",
                                               "TakeTheExtinguisher", "FireOnTheRingRoad", "TownSaved"}));
    // The last stage has no successor and is checked separately. Writing i + 1 < size() rather
    // than i < size() - 1 avoids unsigned wraparound if the list is empty.
    for (size_t i = 0; i + 1 < stages.size(); ++i) {
        EXPECT_EQ(stages[i]->GetNextStage(), stages[i + 1].Get()) << names[i];
        EXPECT_TRUE(stages[i]->SaveInProgress()) << names[i];
    }
    EXPECT_EQ(stages.back()->GetNextStage(), nullptr);
    // Entering TownSaved therefore does not write index 5.
    EXPECT_FALSE(stages.back()->SaveInProgress());
}

TEST_F(Town2ScriptContentTest, TheLessonsCarShowsAGetInButtonAndTheRingRoadLeadsFromItToTheWorkshop) {
    Load(TAKE_A_CAR);
    const Engine::SceneObject* car = Engine::Find::ObjectByName("ParkedCarKerb");
    ASSERT_NE(car, nullptr);
    const auto* trigger = car->GetComponentInChildren<MainProject::InteractionGetInCarTrigger>(true);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->AutoEnter) << "a car that takes whoever walks in shows no button for the finger";

    auto* gps = Engine::Find::FirstObjectOfType<MainProject::GPSController>();
    Engine::SceneObject* gate = Engine::Find::ObjectByName("WorkshopGate");
    ASSERT_NE(gps, nullptr);
    ASSERT_NE(gate, nullptr);
    gps->StartGPSToTransfrom(&gate->GetTransform());
    // The route is read after a frame has passed since guidance was started.
    Step(1);
    const std::vector<std::string> route = gps->RouteNames();
    // At least two waypoints are required, so a route whose start and end are the same point does
    // not pass.
    ASSERT_GE(route.size(), 2u) << "the route from the start to the workshop";
    // The expected end is worked out from the gate's position, not written as a name, so waypoints
    // may be renamed or moved without changing this test.
    EXPECT_EQ(route.back(), gps->ClosestWaypoint(gate->GetTransform().Position())->GetObject().Name());
}

TEST_F(Town2ScriptContentTest, TheWorkshopWaveStandsOnTheNavigationMeshUntilItIsBeaten) {
    Load(WAVE);
    // Gives the wave time to appear and settle. Nobody fights it during these 120 frames, so both
    // units must still be there and the stage still active.
    Step(TWO_SECONDS);
    const auto* spawner =
        Stage(WAVE)->GetObject().GetComponent<MainProject::NarrativeStageActionSpawnUnits>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->ActiveUnits().size(), 2u);
    ASSERT_TRUE(Engine::NavMesh::IsBuilt());
    for (const auto& handle : spawner->ActiveUnits()) {
        // The handle is checked before Value() is used, since a unit may have gone while its
        // handle is still in the list.
        ASSERT_TRUE(handle.IsAvailable());
        const Vector3 at = handle.Value()->sceneObject().GetTransform().Position();
        Engine::NavMeshHit hit;
        // The search radius is half a metre: a bandit standing farther than that from the mesh
        // fails, and the message gives its x and z.
        EXPECT_TRUE(Engine::NavMesh::SamplePosition(at, hit, ON_MESH)) << at.x << ", " << at.z;
    }
    EXPECT_TRUE(Stage(WAVE)->IsActive());
}

TEST_F(Town2ScriptContentTest, AfterTheWaveTheArrowPointsAtTheMechanicsLiquidJetWithinWalkingReach) {
    Load(EXTINGUISHER);
    Step(1);
    const Engine::SceneObject* pickup = Engine::Find::ObjectByName("MechanicsExtinguisher");
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->IsActiveInHierarchy());
    const Engine::SceneObject* spare = Engine::Find::ObjectByName("ExtinguisherPickup");
    // The spare may be missing from the search or be found inactive; both count as hidden.
    EXPECT_TRUE(spare == nullptr || !spare->IsActiveInHierarchy())
        << "the spare by the block waits for the fire";
    const auto* arrows = MainProject::InGameContext::Current->ArrowController.Get();
    ASSERT_NE(arrows, nullptr);
    ASSERT_NE(arrows->Arrow(), nullptr);
    // Compares the transforms by address, so an arrow aimed at another object in the same spot
    // would fail.
    EXPECT_EQ(arrows->Arrow()->Target(), &pickup->GetTransform());

    Engine::NavMeshPath path;
    // The path starts at the yard, not at the player, so the check does not depend on where the
    // player happens to stand.
    EXPECT_TRUE(
        Engine::NavMesh::CalculatePath(PositionOf("WorkshopYard"), pickup->GetTransform().Position(), path))
        << "the yard where the stage resumes leads on foot to the extinguisher";
}

TEST_F(Town2ScriptContentTest, TheFireQuestStartsWithTheBlockAblazeWhereTheArrowPointsAndTheCardCountsIt) {
    Load(FIRE);
    const auto* action =
        Stage(FIRE)->GetObject().GetComponent<MainProject::NarrativeStageActionTurnFireQuest>();
    ASSERT_NE(action, nullptr);
    ASSERT_NE(action->Quest(), nullptr);
    EXPECT_FALSE(action->Quest()->IsCompleted());

    const auto* fires = MainProject::InGameContext::Current->FlammableController.Get();
    ASSERT_NE(fires, nullptr);
    const Vector3 mark = PositionOf("FireMarker");
    int burning = 0;
    for (const auto& entry : fires->AllFlammables()) {
        const MainProject::FirePart::IFlammable* flammable = entry.Get();
        // Empty entries and flammables that are not on fire are passed over, so the count covers
        // just what burns at the start of the stage.
        if (flammable == nullptr || flammable->FlameState() != MainProject::FirePart::FlameState::OnFire) {
            continue;
        }
        ++burning;
        const Vector3 at = flammable->sceneObject().GetTransform().Position();
        // Every burning object must lie less than 10 metres from the marker, or the arrow would
        // lead the player away from part of the quest.
        EXPECT_LT((at - mark).Magnitude(), BLOCK_SIZE) << flammable->sceneObject().Name();
    }
    // The quest's goal must equal the number of fires found in the world. A higher goal could not
    // be reached by putting out these fires, and a lower one would be met with some still burning.
    EXPECT_EQ(action->Quest()->QuestDestinationValue(), burning);
    // Without this, a level with no fire and a goal of 0 would pass the comparison above.
    EXPECT_GE(burning, 1);

    auto* finish = Engine::Find::FirstObjectOfType<MainProject::FinishControllerTurnFire>();
    ASSERT_NE(finish, nullptr);
    const auto* holder = MainProject::InGameContext::Current->UiInGame->FinishPanelHolder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->CurrentFinishPanel(), nullptr) << "the card board of the finish";
    // The board data is read after this setup. With 5 fires burning, the card text would be
    // "Turned out:", a tab, a space and 5.
    finish->SetupFinishPanel(*holder->CurrentFinishPanel());
    EXPECT_EQ(finish->BoardData().CardInfoText, "Turned out:\t " + std::to_string(burning));
    EXPECT_GT(finish->BoardData().RewardValue, 0);
    // The counterpart of the extinguisher stage, where this same spare had to be hidden.
    EXPECT_TRUE(Engine::Find::ObjectByName("ExtinguisherPickup")->IsActiveInHierarchy());
}

}  // namespace
