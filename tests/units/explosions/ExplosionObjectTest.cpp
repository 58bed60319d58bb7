/*
 * Sets off explosions among test units and checks the push, the damage, the camera shake, the
 * sound and the link to burning barrels. Bombs from MakeBomb are set off by calling Explode, while
 * barrels from PopBarrel go off through their heat. Units record the health requests they get and
 * their bodies keep the resulting velocity, so both can be read right after the blast. Shakes are
 * counted through logged errors and sounds through a recording controller placed in the shared
 * context.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/pools/ObjectsPool.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "units/explosions/ExplosionObject.h"
#include "units/fire/FireTestWorld.h"

namespace FireTesting {
namespace {

using MainProject::ExplosionObject;

/// Notes the world sounds asked for instead of playing them.
class RecordingWorldSounds : public MainProject::WorldSoundsController {
public:
    void InvokeWorldSound(const SoundPart::SoundEventConfig* soundEvent, Vector3 point) override {
        played.push_back({soundEvent, point});
    }
    // The config pointer is kept as given, so a test can compare it with the asset the database
    // returns for the same path.
    std::vector<std::pair<const SoundPart::SoundEventConfig*, Vector3>> played;
};

class ExplosionObjectTest : public FireTestWorld {
protected:
    void SetUp() override {
        // The base class has to run first, because the lines below fill in fields of the current
        // context.
        FireTestWorld::SetUp();
        // A camera without a live virtual camera logs each untimed offset shake: that counts the shakes.
        MainProject::InGameContext::Current->ShakeableCamera =
            &Make("Camera").AddComponent<MainProject::ShakeableCamera>();
        worldSounds = &Make("WorldSounds").AddComponent<RecordingWorldSounds>();
        MainProject::InGameContext::Current->WorldSoundsController = worldSounds;
    }

    ExplosionObject& MakeBomb(Vector3 position, const std::string& fields) {
        Engine::SceneObject& object = Make("Bomb");
        // Inactive while the fields are read, so the bomb wakes with its settings in place.
        // Passing "{}" leaves the defaults.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& bomb = object.AddComponent<ExplosionObject>();
        Engine::ReadContext context("test");
        Engine::ReadFields(bomb, Engine::Json::parse(fields), context);
        object.SetActive(true);
        return bomb;
    }

    /// A barrel from the pool, its heat set without spreading.
    Engine::SceneObject& PopBarrel(Vector3 position, float heat) {
        // Taken from the pool rather than made directly, so that an exploded barrel has a pool to
        // go back to.
        Engine::SceneObject* barrel = MainProject::InGameContext::Current->ObjectsPool->Pop(
            Engine::AssetDatabase::Load<Engine::Template>("templates/Barrel"), position,
            Engine::Quaternion::Identity());
        barrel->GetComponent<FlammableObject>()->SetHeatLevel(heat);
        return *barrel;
    }

    // Counts only the untimed-shake message, so other errors do not disturb the number.
    int ShakesAsked() const {
        return static_cast<int>(
            std::count(Errors().begin(), Errors().end(), MainProject::ShakeableCamera::OFFSET_TIME_ERROR));
    }

    RecordingWorldSounds* worldSounds = nullptr;
};

TEST_F(ExplosionObjectTest, PushAndDamageFallOffWithDistanceFromTheCentre) {
    struct Case {
        const char* name;
        Vector3 at;
        float share;  // of the push 50 and the damage 100
    };
    // The four cases fit a share of 1 - distance / 5, but never under 0.2: 2.5 gives 0.5, 4 gives
    // exactly 0.2, and 4.8 would give 0.04 and is held at 0.2.
    const Case cases[] = {
        {"at the centre", {0, 0, 0}, 1},
        {"halfway out", {2.5f, 0, 0}, 0.5f},
        {"at four fifths the floor is reached", {0, 0, 4}, 0.2f},
        {"near the edge it stays at the floor", {-4.8f, 0, 0}, 0.2f},
    };
    std::vector<Unit> units;
    for (const Case& c : cases) {
        units.push_back(MakeUnit(c.name, c.at, 1, true));
    }
    // Farther out than the radius of 5. The floor of 0.2 must not reach beyond the sphere.
    Unit outside = MakeUnit("outside", {0, 0, 6}, 1, true);
    ExplosionObject& bomb = MakeBomb({}, R"({"explosionImpuls": 50, "sphereCastRadius": 5, "damage": 100})");
    Step();
    bomb.Explode();
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Read with no step after the blast, so gravity and contacts have not altered the velocity
        // yet.
        const Vector3 velocity = units[i].body->Velocity();
        EXPECT_NEAR(velocity.Magnitude(), 50 * cases[i].share, 1e-3f);
        // Away from the point 3 above the centre: outward and down.
        const Vector3 expected = (cases[i].at - Vector3(0, 3, 0)).Normalized() * 50 * cases[i].share;
        // For the halfway unit the direction is (2.5, -3, 0), of length about 3.9. At strength 25
        // that gives roughly (16, -19.2, 0). The unit at the centre is pushed straight down at 50.
        EXPECT_NEAR(Vector3::Distance(velocity, expected), 0, 1e-3f);
        ASSERT_EQ(units[i].health->requests.size(), 1u);
        const HealthChangeRequest& hit = units[i].health->requests[0];
        EXPECT_NEAR(hit.Value, 100 * cases[i].share, 1e-3f);
        EXPECT_EQ(hit.ChangePoint, Vector3());
        // The push goes to the body directly, so the health request carries no force of its own.
        EXPECT_EQ(hit.Force.Force, Vector3());
        EXPECT_TRUE(hit.Origin.IsNull());  // the bomb is no in-game object
    }
    EXPECT_EQ(outside.body->Velocity(), Vector3());
    EXPECT_TRUE(outside.health->requests.empty());
}

TEST_F(ExplosionObjectTest, EveryColliderCountsAndWallsShieldNothing) {
    // Two colliders on one unit, against one on the hidden unit at the same distance.
    Unit twoBalls = MakeUnit("twoBalls", {2.5f, 0, 0}, 2, true);
    Unit hidden = MakeUnit("hidden", {-2.5f, 0, 0}, 1, true);
    Engine::SceneObject& wall = Make("Wall");
    // The wall covers x from -1.4 to -1.0, squarely between the centre and the hidden unit at
    // -2.5.
    wall.GetTransform().SetPosition({-1.2f, 0, 0});
    wall.AddComponent<Engine::BoxCollider>().Size = {0.4f, 4, 4};
    ExplosionObject& bomb = MakeBomb({}, "{}");
    Step();
    bomb.Explode();
    // At half the radius one collider is worth a push of 25 and a damage of 50. Both are applied
    // once per collider, so this unit takes double.
    EXPECT_NEAR(twoBalls.body->Velocity().Magnitude(), 2 * 25, 1e-3f);
    EXPECT_NEAR(twoBalls.health->Taken(), 2 * 50, 1e-3f);
    EXPECT_NEAR(hidden.body->Velocity().Magnitude(), 25, 1e-3f);
    EXPECT_NEAR(hidden.health->Taken(), 50, 1e-3f);
}

TEST_F(ExplosionObjectTest, TheCameraShakesAndTheWorldSoundsOnlyWhenTheSettingsCarryThem) {
    // The quiet bomb goes first, while both records are still empty, so anything found after it
    // would have to be its own.
    ExplosionObject& quiet = MakeBomb({}, "{}");
    ExplosionObject& loud =
        MakeBomb({10, 0, 0}, R"({"shakeConfig": "shakes/Untimed", "explosionSound": "sounds/Boom"})");
    quiet.Explode();
    EXPECT_EQ(ShakesAsked(), 0);
    EXPECT_TRUE(worldSounds->played.empty());
    loud.Explode();
    EXPECT_EQ(ShakesAsked(), 1);
    ASSERT_EQ(worldSounds->played.size(), 1u);
    EXPECT_EQ(worldSounds->played[0].first,
              Engine::AssetDatabase::Load<SoundPart::SoundEventConfig>("sounds/Boom"));
    // The sound is asked for at the bomb's own position, not at the origin.
    EXPECT_EQ(worldSounds->played[0].second, Vector3(10, 0, 0));
}

TEST_F(ExplosionObjectTest, ABarrelOnFireAtItsMaximumHeatExplodesOnceAndGoesBackToThePool) {
    Unit unit = MakeUnit("unit", {2.5f, 0, 0});
    Engine::SceneObject& barrel = PopBarrel({}, 99.5f);
    ASSERT_EQ(barrel.GetComponent<FlammableObject>()->FlameState(), FlameState::OnFire);
    // Fetched while the barrel is still in the scene, to be compared with the origin of the damage
    // once it is back in the pool.
    const MainProject::InGameObjectIdProxy handle =
        barrel.GetComponent<FlammableObject>()->CurrentObjectProxy();
    // From 99.5 the barrel has 0.5 left to its maximum of 100. Still whole after 0.4 s and gone
    // after 0.6 s puts the rise near 1 per second.
    StepSeconds(0.4f);
    EXPECT_TRUE(barrel.IsActiveSelf());
    EXPECT_TRUE(unit.health->requests.empty());

    StepSeconds(0.2f);
    EXPECT_FALSE(barrel.IsActiveSelf());
    EXPECT_TRUE(MainProject::InGameContext::Current->ObjectsPool->Contains(&barrel));
    ASSERT_EQ(unit.health->requests.size(), 1u);
    EXPECT_NEAR(unit.health->requests[0].Value, 50, 1e-3f);
    EXPECT_TRUE(unit.health->requests[0].Origin.Equals(handle));
    StepSeconds(2);
    // Back in the pool the barrel stays quiet: two more seconds bring no second hit.
    EXPECT_EQ(unit.health->requests.size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExplosionObjectTest, APausedFireStillExplodesAtItsMaximumButAHotOneDoesNot) {
    // Pausing stops the heat from rising, so the outcome depends only on the heat each barrel is
    // given below.
    fire->SetPauseFlammableUpdate(true);
    Engine::SceneObject& burning = PopBarrel({}, 100);
    // Far from the first barrel, so that blast cannot be what decides its fate.
    Engine::SceneObject& hot = PopBarrel({20, 0, 0}, 49);
    Step(2);
    EXPECT_FALSE(burning.IsActiveSelf());
    EXPECT_TRUE(hot.IsActiveSelf());
}

TEST_F(ExplosionObjectTest, WithoutAFlammableNothingExplodes) {
    Unit unit = MakeUnit("unit", {1, 0, 0});
    // The bomb has no flammable component and Explode is never called, so nothing is there to set
    // it off.
    ExplosionObject& bomb = MakeBomb({}, "{}");
    StepSeconds(1);
    EXPECT_TRUE(bomb.GetObject().IsActiveSelf());
    EXPECT_TRUE(unit.health->requests.empty());
}

}  // namespace
}  // namespace FireTesting
