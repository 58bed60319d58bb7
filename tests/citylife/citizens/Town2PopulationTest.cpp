/*
 * Loads the Town2 scene with the game's own config, lets five seconds pass and inspects what has
 * come alive. One test walks from each district to its crossings, waypoints, hiding spots and
 * spawn zones, checking links, footing on the navigation mesh and distance from the car road. The
 * other asks the population for its spawn kinds, spawns one unit of each and compares its stats,
 * brain and tag. Both depend on the live InGameContext that the loaded scene is expected to
 * provide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "citylife/ai/BrainConfig.h"
#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/CitizensSpawnZoneBase.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/AssetDatabase.h"
#include "platform/nav/NavMesh.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/stats/UnitStatsPolicemans.h"

namespace {

using Engine::Vector3;
using MainProject::InGameContext;

constexpr int FIVE_SECONDS = 300;  // frames of 1/60 s
constexpr int SAMPLES_PER_ZONE = 20;
constexpr int DRAWS = 60;  // draws of the population's spawn kinds: each is drawn at least once
const Vector3 LANE_POINT{43, 0, 0};
constexpr float ON_MESH = 0.5f;  // metres from a point to the navigation mesh
/// The parked cars and the road north of them to the bandit, which the driving runs use.
constexpr float CAR_ROAD_X = -53.0f;
constexpr float CAR_ROAD_SOUTH = -40.0f;
constexpr float CAR_ROAD_NORTH = -10.0f;
constexpr float CAR_ROAD_CLEARANCE = 5.0f;  // metres between that road and any spawn zone

// SamplePosition searches for mesh within ON_MESH metres, so a point passes when it is near the
// mesh and not just exactly on it.
bool OnMesh(Vector3 point) {
    Engine::NavMeshHit hit;
    return Engine::NavMesh::SamplePosition(point, hit, ON_MESH);
}

float DistanceToCarRoad(Vector3 point) {
    // The road is a segment along z, so clamping z gives its nearest point. For (-48, 0, 0) z
    // becomes -10, and the distance is hypot(5, 10), about 11.2.
    const float z = std::clamp(point.z, CAR_ROAD_SOUTH, CAR_ROAD_NORTH);
    return std::hypot(point.x - CAR_ROAD_X, point.z - z);
}

/// The driving town as the game loads it, a few seconds in.
class Town2PopulationTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The config is a global and has to be set before the scene loads, so that the scene's
        // objects find it as they start up.
        Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
        ASSERT_NE(Game::GameConfig, nullptr);
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Town2"));
        Step(FIVE_SECONDS);
        ASSERT_NE(InGameContext::Current, nullptr);
        districts = InGameContext::Current->DistrictsManager;
        ASSERT_NE(districts, nullptr);
    }
    void TearDown() override {
        // Cleared so that a later test does not find a config left over from this world.
        Game::GameConfig = nullptr;
        TestWorld::TearDown();
    }

    MainProject::DistrictsManager* districts = nullptr;
};

TEST_F(Town2PopulationTest, ItsLanesFormOneLinkedRingWithSpotsAndZonesOnTheMeshAwayFromTheCarRoad) {
    ASSERT_TRUE(Engine::NavMesh::IsBuilt());
    ASSERT_EQ(districts->AllDistricts().size(), 4u);
    for (const auto& ref : districts->AllDistricts()) {
        const MainProject::District* district = ref.Get();
        ASSERT_NE(district, nullptr);
        SCOPED_TRACE(district->GetObject().Name());
        // Both ends of every lane lead on into the next lane round the ring.
        const auto crossings = district->GetPedestrianPoints();
        ASSERT_EQ(crossings.size(), 2u);
        for (const MainProject::DistrictWaypoint* crossing : crossings) {
            ASSERT_NE(crossing->CustomLink(), nullptr);
            // The link has to end in another district, so a lane that leads back into itself fails
            // here.
            EXPECT_NE(districts->GetDistrictOfPoint(crossing->CustomLink()), district);
        }
        for (const auto& point : district->Waypoints) {
            EXPECT_TRUE(OnMesh(point->GetTransform().Position())) << point->GetObject().Name();
        }
        ASSERT_NE(district->HideAndSeekZonesController, nullptr);
        // An empty list would pass the loop below without a single check, hence this assertion and
        // the same one on the spawn zones.
        ASSERT_FALSE(district->HideAndSeekZonesController->AllZones().empty());
        for (const auto& spot : district->HideAndSeekZonesController->AllZones()) {
            ASSERT_NE(spot->Transform(), nullptr);
            EXPECT_TRUE(OnMesh(spot->Transform()->Position()));
        }
        ASSERT_FALSE(district->SpawnZones.empty());
        for (const auto& zone : district->SpawnZones) {
            SCOPED_TRACE(zone->GetObject().Name());
            // The rectangle's corners, then points drawn inside it.
            const Engine::Transform& at = zone->GetTransform();
            // Half the local scale reaches from the centre to the sides. The corners are taken
            // along the world axes, which fits zones that are not rotated.
            const Vector3 half = at.LocalScale() * 0.5f;
            for (const Vector3 corner :
                 {at.Position() + Vector3(-half.x, 0, -half.z), at.Position() + Vector3(half.x, 0, -half.z),
                  at.Position() + Vector3(-half.x, 0, half.z), at.Position() + Vector3(half.x, 0, half.z)}) {
                EXPECT_GT(DistanceToCarRoad(corner), CAR_ROAD_CLEARANCE);
            }
            // Random points can miss the edges, and corners say nothing about the mesh inside, so
            // both are measured; only the inner points must also lie on the mesh.
            for (int i = 0; i < SAMPLES_PER_ZONE; ++i) {
                const Vector3 point = zone->GetRandomSpawnPoint();
                EXPECT_TRUE(OnMesh(point)) << point.x << ", " << point.z;
                EXPECT_GT(DistanceToCarRoad(point), CAR_ROAD_CLEARANCE);
            }
        }
    }
}

TEST_F(Town2PopulationTest, ThePopulationBringsTaggedPoliceAndCitizensWithTheirBrains) {
    const auto* population = Engine::Find::FirstObjectOfType<MainProject::CitizensManager>(false);
    ASSERT_NE(population, nullptr);
    ASSERT_FALSE(population->Citizens().empty());
    const auto* policeTag = Engine::AssetDatabase::Load<MainProject::ObjectTag>("units/tags/Police");
    ASSERT_NE(policeTag, nullptr);
    // Every kind the population draws, spawned once on a lane as it would spawn it.
    std::set<const MainProject::UnitSpawnConfig*> kinds;
    for (int draw = 0; draw < DRAWS; ++draw) {
        // The set keeps one entry per kind, however often it is drawn.
        kinds.insert(population->DrawConfig());
    }
    int police = 0;
    int citizens = 0;
    for (const MainProject::UnitSpawnConfig* kind : kinds) {
        ASSERT_NE(kind, nullptr);
        const auto* unit = dynamic_cast<const MainProject::UnitPart::UnitObject*>(
            kind->SpawnOne(LANE_POINT, Engine::Quaternion::Identity()));
        ASSERT_NE(unit, nullptr);
        // The pointer turns into a bool: having the police stats is what counts as police here.
        // Brain and tag must agree with it in both directions, so a tagged citizen fails as well
        // as an untagged policeman.
        const bool isPolice = unit->GetObject().GetComponent<MainProject::UnitPart::UnitStatsPolicemans>();
        const MainProject::BrainConfig* brain = unit->CurrentBrain();
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(brain->Name(), isPolice ? "Police" : "Citizen");
        EXPECT_EQ(InGameContext::Current->Container->HasTag(unit, policeTag), isPolice);
        ++(isPolice ? police : citizens);
    }
    // The loop would also be content with one sort only, so both must have turned up among the
    // draws.
    EXPECT_GE(police, 1);
    EXPECT_GE(citizens, 1);
    // The policeman on his beat at the start is a pursuer from the first frame.
    const Engine::SceneObject* beat = Engine::Find::ObjectByName("PolicemanOnTheCorner");
    ASSERT_NE(beat, nullptr);
    const auto* officer = beat->GetComponent<MainProject::UnitPart::UnitObject>();
    ASSERT_NE(officer, nullptr);
    EXPECT_TRUE(InGameContext::Current->Container->HasTag(officer, policeTag));
    for (const std::string& error : Errors()) {
        ADD_FAILURE() << error;
    }
}

}  // namespace
