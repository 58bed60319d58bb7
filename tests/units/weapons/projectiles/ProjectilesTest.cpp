/*
 * Launches bullets through the level's projectile service and checks their flight, their hits and
 * their return to the objects pool. Each launch takes a shooter, a config, a muzzle position and
 * rotation and a target point; Step then moves the bullet, and the tests read its position, the
 * health requests it caused and the reported errors. The arithmetic rests on 60 frames making one
 * second. Flights at height 40 keep clear of the fixture's shapes, while the hit tests put units
 * and a wall in the way.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "units/weapons/ProjectilesController.h"
#include "units/weapons/modules/HitTestWorld.h"
#include "units/weapons/projectiles/ProjectileBullet.h"
#include "units/weapons/projectiles/ProjectileBulletConfig.h"

namespace {

using namespace HitTesting;
using Engine::ForceMode;
using Engine::Quaternion;
using MainProject::InGameContext;
using MainProject::WeaponPart::BaseProjectileConfig;
using MainProject::WeaponPart::ProjectileBullet;
using MainProject::WeaponPart::ProjectileBulletConfig;

// Compares by the length of the difference vector, so the tolerance is a distance and not a limit
// per axis. A difference equal to the tolerance fails.
MATCHER_P2(NearBy, expected, tolerance, "") {
    return (arg - expected).Magnitude() < tolerance;
}

/// Another bullet kind: a bullet takes only its own exact kind.
class TracerBulletConfig : public ProjectileBulletConfig {};

class ProjectilesTest : public HitTestWorld {
protected:
    void SetUp() override {
        HitTestWorld::SetUp();
        shooter = MakeOwner("Shooter", {0, 0, 0}, &red);
        shipped = Engine::AssetDatabase::Load<ProjectileBulletConfig>("weapons/projectiles/Bullet");
        ASSERT_NE(shipped, nullptr);
        // A copy, so that a test can change speed or force and leave the loaded asset as it is. It
        // keeps the shipped template reference.
        config = *shipped;
    }

    /// Launches through the level's service and gives back the bullet that flies.
    ProjectileBullet* Launch(const BaseProjectileConfig& asset, Vector3 from, Quaternion rotation,
                             Vector3 target) {
        // The bullet is looked up in the world after the spawn. Passing true includes inactive
        // objects, so a bullet that was given back at once is still found. The lookup takes the
        // first bullet, which suits tests with a single one.
        InGameContext::Current->ProjectilesController->SpawnProjectile(*shooter.owner, &asset, from, rotation,
                                                                       target);
        return Engine::Find::FirstObjectOfType<ProjectileBullet>(true);
    }

    Unit shooter;
    const ProjectileBulletConfig* shipped = nullptr;
    ProjectileBulletConfig config;  // the shipped settings, changed per test
};

TEST_F(ProjectilesTest, TheShippedBulletFliesWithTheDefaults) {
    EXPECT_NE(shipped->Template(), nullptr);
    EXPECT_FLOAT_EQ(shipped->LifeTime, 5.0f);
    EXPECT_FLOAT_EQ(shipped->Speed, 5.0f);
    EXPECT_FLOAT_EQ(shipped->Damage, 100.0f);
    EXPECT_FLOAT_EQ(shipped->Force, 0.0f);
    EXPECT_FLOAT_EQ(shipped->ForceY, 0.2f);
}

// One flight: travelled is the expected offset from the muzzle after the given number of frames.
// The muzzle angles matter when the aim has no horizontal part.
struct FlightCase {
    std::string name;
    Vector3 aim;  // from the muzzle
    Vector3 muzzleAngles;
    int frames;
    Vector3 travelled;
};

class BulletFlightTest : public ProjectilesTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlightTest, FliesLevelAlongTheHorizontalPartOfItsAim) {
    const FlightCase& c = GetParam();
    const Vector3 muzzle{0, 40, 0};  // far from every shape
    ProjectileBullet* bullet = Launch(config, muzzle, Quaternion::Euler(c.muzzleAngles), muzzle + c.aim);
    ASSERT_NE(bullet, nullptr);
    EXPECT_THAT(bullet->SpawnPosition, NearBy(muzzle, 1e-4f));
    EXPECT_THAT(bullet->TargetPosition, NearBy(muzzle + c.aim, 1e-4f));

    Step(c.frames);

    EXPECT_TRUE(bullet->GetObject().IsActiveSelf());
    EXPECT_THAT(bullet->GetTransform().Position() - muzzle, NearBy(c.travelled, 1e-3f));
}

// The aim is normalised before its height is dropped: {3, 4, 0} has length 5 and becomes 0.6 along
// x, so at speed 5 one second covers 3 units. Straight above leaves no horizontal part, and the
// muzzle turned by 90 degrees points along x at full speed. An aim 2 units ahead does not end the
// flight: 120 frames cover 10.
INSTANTIATE_TEST_SUITE_P(
    Aims, BulletFlightTest,
    ::testing::Values(FlightCase{"TargetAboveSlowsTheLevelFlight", {3, 4, 0}, {0, 0, 0}, 60, {3, 0, 0}},
                      FlightCase{"StraightAboveFliesAlongTheMuzzle", {0, 5, 0}, {0, 90, 0}, 60, {5, 0, 0}},
                      FlightCase{"PastAnAimTwoUnitsAhead", {0, 0, 2}, {0, 0, 0}, 120, {0, 0, 10}}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return info.param.name; });

TEST_F(ProjectilesTest, ABulletFliesTwentyFiveUnitsInItsLifeThenGoesBackToThePool) {
    const Vector3 muzzle{0, 40, 0};
    ProjectileBullet* bullet = Launch(*shipped, muzzle, Quaternion::Identity(), muzzle + Vector3(10, 0, 0));
    ASSERT_NE(bullet, nullptr);

    // 297 frames are 4.95 seconds, or 24.75 units at speed 5, just short of the 5 second life. Six
    // more frames pass its end at frame 300.
    Step(297);
    ASSERT_TRUE(bullet->GetObject().IsActiveSelf());
    EXPECT_THAT(bullet->GetTransform().Position(), NearBy(muzzle + Vector3(24.75f, 0, 0), 1e-2f));
    Step(6);

    EXPECT_FALSE(bullet->GetObject().IsActiveSelf());
    // One frame covers about 0.083 units, so the tolerance of 0.1 allows for a single frame more
    // or less at the end.
    EXPECT_THAT(bullet->GetTransform().Position(), NearBy(muzzle + Vector3(25, 0, 0), 0.1f));
    EXPECT_TRUE(InGameContext::Current->ObjectsPool->Contains(&bullet->GetObject()));
}

// One hit: push is the force vector expected in the health request for the configured force.
struct HitCase {
    std::string name;
    float force;
    Vector3 push;
};

class BulletHitTest : public ProjectilesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHitTest, PassesWallsAndItsShooterAndStopsInTheFirstHealth) {
    const HitCase& c = GetParam();
    config.Force = c.force;
    config.ForceMode = ForceMode::Impulse;
    config.Speed = 10;
    Engine::SceneObject& wall = Make("Wall");
    wall.GetTransform().SetPosition({0, 0.5f, 3});
    wall.AddComponent<Engine::BoxCollider>().Size = {4, 4, 0.2f};
    Unit enemy = MakeUnit("Enemy", {0, 0.5f, 6}, &blue);
    Unit ally = MakeUnit("Ally", {0, 0.5f, 8}, &red);
    Step(2);

    // Launched from inside the shooter's own ball.
    ProjectileBullet* bullet =
        Launch(config, {0, 0.5f, 0.2f}, Quaternion::Identity(), enemy.object->GetTransform().Position());
    ASSERT_NE(bullet, nullptr);
    // At speed 10 these frames would carry the bullet 10 units, beyond the ally at 8. The ally's
    // empty list therefore proves a stop and not a flight that was too short.
    Step(60);

    EXPECT_TRUE(shooter.health->requests.empty());
    EXPECT_TRUE(ally.health->requests.empty()) << "the bullet stops at its first hit";
    ASSERT_EQ(enemy.health->requests.size(), 1u);
    const HealthChangeRequest& hit = enemy.health->requests[0];
    EXPECT_FLOAT_EQ(hit.Value, 100.0f);
    EXPECT_TRUE(hit.Origin.Equals(shooter.Handle()));
    EXPECT_THAT(hit.Force.Force, NearBy(c.push, 1e-4f));
    EXPECT_EQ(hit.Force.ForceMode, ForceMode::Impulse);
    // The reported point lies on the near side of the enemy, before its centre at 6.
    EXPECT_LT(hit.ChangePoint.z, 6.0f);
    EXPECT_FALSE(bullet->GetObject().IsActiveSelf());
}

// The upward part is the force times the shipped ForceY: 2 * 0.2 = 0.4, next to 2 along the
// flight. With zero force the upward part vanishes too.
INSTANTIATE_TEST_SUITE_P(Pushes, BulletHitTest,
                         ::testing::Values(HitCase{"NoForceNoPush", 0, {0, 0, 0}},
                                           HitCase{"PushAlongTheFlightAndUp", 2, {0, 0.4f, 2}}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST_F(ProjectilesTest, AllyInTheWayIsHitToo) {
    Unit ally = MakeUnit("Ally", {0, 40, 3}, &red);
    Step(2);

    // Aimed at a point beyond the ally, who shares the shooter's team. At speed 5 the 60 frames
    // cover 5 units, enough to reach it at 3.
    Launch(config, {0, 40, 0}, Quaternion::Identity(), {0, 40, 10});
    Step(60);

    EXPECT_EQ(ally.health->requests.size(), 1u);
}

TEST_F(ProjectilesTest, ABulletGivenAnotherKindOfSettingsIsReportedAndGoesBackAtOnce) {
    TracerBulletConfig tracer;
    // With the same template a real bullet is spawned, so the config's type is the one thing
    // wrong. The type derives from the accepted one and is refused all the same.
    tracer.BulletTemplate = config.BulletTemplate;

    ProjectileBullet* bullet = Launch(tracer, {0, 40, 0}, Quaternion::Identity(), {0, 40, 10});

    ASSERT_NE(bullet, nullptr);
    EXPECT_THAT(Errors(), ::testing::ElementsAre(std::string(ProjectileBullet::CONFIG_ERROR) +
                                                 bullet->GetObject().Name()));
    EXPECT_EQ(std::string(ProjectileBullet::CONFIG_ERROR), "Error when setting config on bullet = ");
    EXPECT_FALSE(bullet->GetObject().IsActiveSelf());

    // Taken again, it starts over with good settings.
    ProjectileBullet* again = Launch(config, {0, 40, 0}, Quaternion::Identity(), {0, 40, 10});
    // The pool hands out the same object, and after 30 frames it has flown 2.5 units, so the
    // refused launch left nothing behind that disturbs the next.
    EXPECT_EQ(again, bullet);
    Step(30);
    EXPECT_TRUE(bullet->GetObject().IsActiveSelf());
    EXPECT_THAT(bullet->GetTransform().Position(), NearBy(Vector3(0, 40, 2.5f), 1e-3f));
}

TEST_F(ProjectilesTest, ATemplateWithoutAProjectileIsReportedAndGivenBack) {
    // A valid template, but one whose object has no projectile on it, so the failure comes after
    // the object has been taken.
    config.BulletTemplate.asset = Engine::AssetDatabase::Load<Engine::Template>("effects/hits/HitSpark");
    ASSERT_NE(config.Template(), nullptr);

    Launch(config, {0, 40, 0}, Quaternion::Identity(), {0, 40, 10});

    EXPECT_THAT(
        Errors(),
        ::testing::ElementsAre(
            std::string(MainProject::WeaponPart::ProjectilesController::NO_PROJECTILE_ERROR) + "HitSpark"));
    // There is no bullet to look for, so the spawned object is found through its particle system,
    // inactive objects included.
    const auto* effect = Engine::Find::FirstObjectOfType<Engine::ParticleSystem>(true);
    ASSERT_NE(effect, nullptr);
    const Engine::SceneObject* spark = &effect->GetObject();
    EXPECT_FALSE(spark->IsActiveSelf());
    EXPECT_TRUE(InGameContext::Current->ObjectsPool->Contains(spark));
}

}  // namespace
