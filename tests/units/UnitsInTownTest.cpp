/*
 * Runs units in whole scenes, first a citizen popped from the level's pool onto a plain box, then
 * the real levels loaded by name. The first fixture builds its own ground and level context, while
 * the second sets the game's settings and lets the scene loader do the rest. Tests step the world
 * for a second or two and then look at positions, handles and health. The last ones cast rays
 * instead, to measure where the ground ends and whether walls close it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/CitizensSpawnZoneBase.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/control/UserUnitController.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/movement/IUnitInputProvider.h"
#include "units/movement/UnitFaceController.h"

namespace Testing {
namespace {

using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::IUnitInputProvider;
using MainProject::UnitPart::UnitFaceController;
using MainProject::UnitPart::UnitIdProxy;
using MainProject::UnitPart::UnitObject;

constexpr int TWO_SECONDS = 120;  // frames of 1/60 s
/// Feet lower than this have sunk into the ground.
constexpr float SUNK = -0.1f;

/// The real citizen template popped from a level pool onto a ground box like Town1's.
class UnitsInTownTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height that feet
        // are compared with.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Citizen");
        ASSERT_NE(citizen, nullptr);
        InGameContext::Current = std::make_unique<InGameContext>();
        // The pool belongs to the context, so this pointer is valid only while the same context
        // stays current.
        pool = InGameContext::Current->ObjectsPool;
        ASSERT_NE(pool, nullptr);
        // These citizens walk on their own: the level's player record would take the first one as the
        // player and hand it the idle stick.
        InGameContext::Current->UserUnitController->SetEnabled(false);
    }

    UnitObject& Pop(Vector3 feet) {
        Engine::SceneObject* object = pool->Pop(citizen, feet, Engine::Quaternion::Identity());
        UnitObject* unit = object != nullptr ? object->GetComponent<UnitObject>() : nullptr;
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    const Engine::Template* citizen = nullptr;
    Shared::ObjectsPool* pool = nullptr;
};

TEST_F(UnitsInTownTest, APoppedCitizenWalksOnTheGroundFacingItsWayAndAnimates) {
    UnitObject& unit = Pop({0, 0, 0});
    Step();  // the drivers start
    Engine::Animator* animator = unit.GetObject().GetComponentInChildren<Engine::Animator>(false);
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    // Unit length matters here: the dot products below then read as metres walked along the way
    // and as the cosine of the angle to it.
    const Vector3 way = Vector3(1, 0, 1).Normalized();
    unit.GetObject().GetComponent<IUnitInputProvider>()->SetCurrentMoveDirection(way);

    Step(TWO_SECONDS);

    const Vector3 feet = unit.GetTransform().Position();
    EXPECT_GT(Vector3::Dot(feet, way), 1.0f);
    EXPECT_GT(feet.y, SUNK);
    EXPECT_LT(feet.y, 0.1f);
    EXPECT_TRUE(unit.UnitMoveController()->IsOnGround());
    const Vector3 facing = unit.GetObject().GetComponent<UnitFaceController>()->ForwardDirection();
    // A cosine of 0.99 allows the face to be about 8 degrees off the walking direction.
    EXPECT_GT(Vector3::Dot(facing, way), 0.99f);
    EXPECT_GT(animator->GetFloat("Speed"), 1.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitsInTownTest, AKilledCitizenGoesBackToThePoolAndComesBackWithANewId) {
    UnitObject& unit = Pop({0, 0, 0});
    Step();
    // Taken while the unit is alive, so that the same handle can be tested after the death and
    // again after the reuse.
    const UnitIdProxy oldHandle = unit.CurrentUnitProxy();
    ASSERT_TRUE(oldHandle.HasValue());

    HealthExtensions::DoDamage(unit.Health(), 1000, InGameObjectIdProxy());

    // No frame is stepped in between: the return to the pool and the end of the handle happen
    // within the damage call.
    EXPECT_FALSE(unit.GetObject().IsActiveSelf());
    EXPECT_FALSE(oldHandle.HasValue());
    UnitObject& again = Pop({2, 0, 0});
    // The pool hands out the same object, so an address cannot tell the two lives apart. Only the
    // id in the handle can, which is why the old handle must stay empty even though its former
    // body is active again.
    ASSERT_EQ(&again, &unit);
    EXPECT_TRUE(again.IsAvailable());
    EXPECT_NE(again.CurrentUnitProxy(), oldHandle);
    EXPECT_FALSE(oldHandle.HasValue());
    EXPECT_FLOAT_EQ(again.Health()->CurrentHealth(), again.Health()->MaxHealth());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitsInTownTest, ThePopulationWithoutALevelSpawnsNobody) {
    // This also destroys the pool the fixture points to, so nothing in this test may call Pop.
    InGameContext::Current.reset();
    MainProject::CitizensManager& population = Make("Citizens").AddComponent<MainProject::CitizensManager>();
    Step(TWO_SECONDS);
    EXPECT_TRUE(population.Citizens().empty());
    EXPECT_TRUE(Errors().empty());
}

/// The level itself, as the game loads it, with the game's settings asset as the launch makes it.
class UnitsInTownLevelTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The settings have to be in place before a test loads a scene, so they are set here and
        // not in the tests.
        Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
        ASSERT_NE(Game::GameConfig, nullptr);
    }
    void TearDown() override {
        // The pointer is global and would otherwise carry over into the next test.
        Game::GameConfig = nullptr;
        TestWorld::TearDown();
    }
};

TEST_F(UnitsInTownLevelTest, Town1HoldsThePlayerAndCitizensAppearInItsDistrictsOnTheGround) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Town1"));
    Step(TWO_SECONDS);
    const auto* population = Engine::Find::FirstObjectOfType<MainProject::CitizensManager>(false);
    ASSERT_NE(population, nullptr);
    EXPECT_GE(population->Citizens().size(), 1u);
    EXPECT_LE(population->Citizens().size(), 15u);
    // The second wait gives citizens who had just appeared time to sink if the ground did not hold
    // them, before their height is checked.
    Step(TWO_SECONDS);

    const UnitObject* player = nullptr;
    for (const UnitObject* unit : Engine::Find::ObjectsOfType<UnitObject>(false)) {
        if (unit->IsPlayer()) {
            player = unit;
        }
    }
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsAvailable());
    EXPECT_GT(player->GetTransform().Position().y, SUNK);
    for (const MainProject::CitizenInfo& info : population->Citizens()) {
        // The population stores handles, and a handle whose unit has gone yields null. A null here
        // means the list still counts a citizen who no longer exists.
        const MainProject::UnitPart::IUnit* citizen = info.Citizen.Value();
        ASSERT_NE(citizen, nullptr);
        EXPECT_GT(citizen->transform().Position().y, SUNK);
        ASSERT_NE(info.SpawnZone.Get(), nullptr);
        EXPECT_LE(info.SpawnZone->CurrentCitizensCount, info.SpawnZone->MaxCitizensCount());
    }
    for (const std::string& error : Errors()) {
        ADD_FAILURE() << error;
    }
}

TEST_F(UnitsInTownLevelTest, Town1sGroundAndHousesAreSolid) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Town1"));
    Step();
    struct Probe {
        const char* what;
        Vector3 above;
        float surface;  // metres
    };
    // Each ray starts at y = 10 and is 20 long, so it reaches down to y = -10. Over House1 it
    // should stop after 6.4, at the roof height of 3.6, and over the street after 10.
    const Probe probes[] = {
        {"street", {12, 10, -12}, 0.0f},
        {"far corner of the ground", {-19, 10, 19}, 0.0f},
        {"House1 roof", {-6, 10, 4}, 3.6f},
        {"House2 roof", {0, 10, 8}, 4.6f},
    };
    for (const Probe& probe : probes) {
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(probe.above, {0, -1, 0}, hit, 20.0f)) << probe.what;
        EXPECT_NEAR(hit.Point.y, probe.surface, 0.01f) << probe.what;
    }
}

/// Whether level ground (a surface facing up near y = 0) lies under the point, whatever stands on it.
bool GroundBelow(Vector3 point) {
    constexpr int CAPACITY = 16;
    Engine::RaycastHit hits[CAPACITY];
    // All hits are collected, not just the nearest, so a roof at 3.6 above the point does not hide
    // the ground beneath it. The ray runs from y = 50 to y = -50 and ignores triggers.
    const int count =
        Engine::Physics::RaycastAll({point.x, 50, point.z}, {0, -1, 0}, hits, CAPACITY, 100.0f,
                                    Engine::Physics::ALL_LAYERS, Engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        // The height limit rejects roofs, and the normal limit rejects faces tilted more than
        // about 45 degrees, such as the side of a box.
        if (std::fabs(hits[i].Point.y) < 0.5f && hits[i].Normal.y > 0.7f) {
            return true;
        }
    }
    return false;
}

/// How far the ground reaches from `centre` along `direction`, to a few centimetres.
float GroundReach(Vector3 centre, Vector3 direction) {
    constexpr float COARSE = 0.5f;
    constexpr float FAR = 500.0f;
    // Half-metre steps find the first gap, then halving narrows it. With an edge at 20.2 the steps
    // stop at inside = 20 and outside = 20.5, and five halvings bring the 0.5 between them down to
    // about 0.016. The point at `inside` has ground below it, so the result falls slightly short
    // of the edge, provided the centre itself is on ground.
    float inside = 0;
    while (inside < FAR && GroundBelow(centre + direction * (inside + COARSE))) {
        inside += COARSE;
    }
    float outside = inside + COARSE;
    while (outside - inside > 0.02f) {
        const float middle = (inside + outside) / 2;
        (GroundBelow(centre + direction * middle) ? inside : outside) = middle;
    }
    return inside;
}

TEST_F(UnitsInTownLevelTest, EveryLevelsGroundIsClosedByStaticWallsStandingOnIt) {
    // A unit's capsule has this radius: the wall's face must stand at least so far inside the edge.
    constexpr float UNIT_RADIUS = 0.3f;
    // Beyond this a wall no longer counts as the ground's edge: a unit could go round it.
    constexpr float WALL_REACH = 1.5f;
    constexpr int DIRECTIONS = 360;
    constexpr int CAPACITY = 32;
    // Feet, a unit's chest, a car's roof and above: nothing walks, drives or jumps over.
    const float heights[] = {0.3f, 1.5f, 3.0f, 5.0f};
    for (const char* level : {"Town1", "Town2"}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Engine::SceneManager::LoadScene(level));
        Step();
        const Engine::SceneObject* ground = Engine::Find::ObjectByName("Ground");
        ASSERT_NE(ground, nullptr);
        const Vector3 centre = ground->GetTransform().Position();
        ASSERT_TRUE(GroundBelow(centre)) << "the level stands on ground";
        int open = 0;
        // One ray direction per degree. The limit of 5 is tested per direction while all four
        // heights are still finished, so a level without walls reports 8 openings and then stops,
        // instead of 1440.
        for (int i = 0; i < DIRECTIONS && open < 5; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / DIRECTIONS;
            const Vector3 direction(std::cos(angle), 0, std::sin(angle));
            const float reach = GroundReach(centre, direction);
            for (float height : heights) {
                Engine::RaycastHit hits[CAPACITY];
                // The ray is only as long as the ground reaches in this direction, so a wall
                // standing beyond the edge is not found.
                const int count = Engine::Physics::RaycastAll(
                    centre + Vector3::Up() * height, direction, hits, CAPACITY, reach,
                    Engine::Physics::ALL_LAYERS, Engine::QueryTriggerInteraction::Ignore);
                bool walled = false;
                for (int h = 0; h < count; ++h) {
                    // A wall counts if it has no rigidbody, since a movable body could be pushed
                    // away, and if its face lies in a band inside the edge. With a reach of 20 the
                    // band runs from 18.5 to 19.7. A house nearer the centre is hit as well but
                    // falls outside the band.
                    walled |= hits[h].Rigidbody() == nullptr && hits[h].Distance >= reach - WALL_REACH &&
                              hits[h].Distance <= reach - UNIT_RADIUS;
                }
                if (!walled) {
                    ++open;
                    ADD_FAILURE() << "open at " << angle * 180 / 3.14159265f << " degrees, height " << height
                                  << ": the ground ends " << reach << " out";
                }
            }
        }
    }
}

}  // namespace
}  // namespace Testing
