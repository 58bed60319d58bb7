/*
 * Runs the population against small hand-made levels to pin down where citizens appear, how many,
 * and when they go back to the pool. The fixture sets up a camera and a player, then builds zones
 * and a population on request, each held inactive until it is complete. Some tests let frames pass
 * and leave the checks to the population's own routine; others disable it and call a check by
 * hand, so that its effect can be counted alone. Results are read from the citizen list and from
 * the zones' counters, which have to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "citylife/MovingUnit.h"
#include "citylife/citizens/CitizensManager.h"
#include "citylife/citizens/CitizensSpawnZoneRectangle.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "citylife/citizens/UnitSpawnConfigVariants.h"
#include "citylife/waypoints/District.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "support/ContentFolder.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/control/UserUnitController.h"

namespace Testing {

/// A unit the pool can make from a template.
class PooledCitizen : public FakeUnit {
public:
    template <class V>
    void VisitFields(V&) {}
};
TOWNHOLD_COMPONENT(PooledCitizen);

namespace {

using Engine::Vector3;
using MainProject::CitizenInfo;
using MainProject::CitizensManager;
using MainProject::CitizenSpawnChance;
using MainProject::CitizensSpawnZoneRectangle;
using MainProject::District;
using MainProject::InGameContext;
using MainProject::UnitSpawnConfig;
using MainProject::UnitSpawnConfigVariants;

// 0.5 s is 30 frames; the one more keeps rounding in the summed frame times from pushing the check
// past the count.
constexpr int CHECK_FRAMES = 31;  // one population check every 0.5 s of 1/60 s frames

/// A level with a player at the origin and a camera beside it looking north (+z): points south of
/// the player are out of sight. Districts are made with rectangle zones; the population draws from
/// one config of a pooled test unit.
class CitizensManagerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("templates/TestCitizen", R"({"type": "Template", "root": {"name": "TestCitizen",
            "components": [{"type": "PooledCitizen"}]}})");
        config.CitizenTemplate.asset = Engine::AssetDatabase::Load<Engine::Template>("templates/TestCitizen");
        ASSERT_NE(config.CitizenTemplate.asset, nullptr);
        Engine::SceneObject& cameraObject = Make("Camera");
        cameraObject.GetTransform().SetPosition({0, 2, 0});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->IsMain = true;
        player = &Make("Player").AddComponent<MovingUnit>();
        InGameContext::Current = std::make_unique<InGameContext>();
        // The controller belongs to the context, so the context has to exist first. The target set
        // here is what the spawn and despawn distances are measured from.
        InGameContext::Current->UserUnitController->SetTarget(player->CurrentUnitProxy());
    }
    // The context goes first because its controller still refers to the player, which goes with
    // the world.
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A district holding one rectangle zone per entry (centre, scale).
    std::vector<CitizensSpawnZoneRectangle*> MakeDistrict(
        const std::vector<std::pair<Vector3, Vector3>>& zones) {
        Engine::SceneObject& root = Make("District");
        lastDistrict = &root;
        // The root stays inactive while it is filled, so the district wakes with its zones already
        // below it.
        root.SetActive(false);
        root.AddComponent<District>();
        std::vector<CitizensSpawnZoneRectangle*> made;
        for (const auto& [centre, scale] : zones) {
            Engine::SceneObject& object = Make("Zone", &root);
            object.GetTransform().SetPosition(centre);
            object.GetTransform().SetLocalScale(scale);
            made.push_back(&object.AddComponent<CitizensSpawnZoneRectangle>());
        }
        root.SetActive(true);
        return made;
    }
    /// The population with the given fields; its routine starts with it.
    CitizensManager& Population(const std::string& fields = "{}", bool withChance = true) {
        Engine::SceneObject& object = Make("Citizens");
        // Fields, chances and camera go in while the object is inactive, before the routine
        // starts. A second call replaces the pointer in population but leaves the former object in
        // place, so a looping test has to switch that off itself.
        object.SetActive(false);
        population = &object.AddComponent<CitizensManager>();
        Engine::ReadContext read("test");
        Engine::ReadFields(*population, Engine::Json::parse(fields), read);
        if (withChance) {
            population->SetSpawnChances({CitizenSpawnChance{1.0f, &config}});
        }
        population->SetCamera(camera);
        object.SetActive(true);
        return *population;
    }
    int Count() const { return static_cast<int>(population->Citizens().size()); }

    ContentFolder content;
    UnitSpawnConfig config;
    Engine::Camera* camera = nullptr;
    MovingUnit* player = nullptr;
    CitizensManager* population = nullptr;
    Engine::SceneObject* lastDistrict = nullptr;
};

TEST_F(CitizensManagerTest, ARectangleZoneSpansItsScaleAndTouchesCirclesByItsNearestPoint) {
    CitizensSpawnZoneRectangle& zone = *MakeDistrict({{{0, 0, 0}, {20, 1, 10}}}).front();
    Engine::Random::SetSeed(3);
    for (int i = 0; i < 200; ++i) {
        const Vector3 point = zone.GetRandomSpawnPoint();
        ASSERT_GE(point.x, -10.0f);
        ASSERT_LE(point.x, 10.0f);
        ASSERT_GE(point.z, -5.0f);
        ASSERT_LE(point.z, 5.0f);
        ASSERT_FLOAT_EQ(point.y, 0.0f);
    }
    // The radius is half the longer side, 20 / 2 = 10, and not the half diagonal, which would be
    // about 11.2.
    EXPECT_FLOAT_EQ(zone.SphericalBounds().Radius, 10.0f);
    struct Case {
        Vector3 centre;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {{-40, 0, 0}, 35, true},   // nearest point (-10, 0) is 30 away
        {{-50, 0, 0}, 35, false},  // 40 away
        {{-45, 0, 0}, 35, true},   // exactly on the circle
        {{0, 50, 0}, 1, true},     // the height does not count
        {{-13, 0, 9}, 5, true},    // corner (-10, 5): 3-4-5
        {{-13, 0, 9}, 4.9f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zone.IntersectsWithPlayerCircle(c.centre, c.radius), c.touches)
            << c.centre.x << "," << c.centre.z << " r " << c.radius;
    }
}

// A zone's cap depends on its distance from the player: 8 at 15 m, 4 at 30 m and none at 60 m. The
// zone at z = 15 is as near as the first one, so only the camera's view keeps it empty.
TEST_F(CitizensManagerTest, ZonesFillToTheirCapCloseOrFarAndOnlyOutOfSight) {
    struct Case {
        const char* what;
        Vector3 centre;
        int expected;  // citizens after many checks
    };
    const Case cases[] = {
        {"in the close circle, behind the camera", {0, 0, -15}, 8},
        {"only in the spawn circle", {0, 0, -30}, 4},
        {"in view of the camera", {0, 0, 15}, 0},
        {"beyond the spawn circle", {0, 0, -60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CitizensSpawnZoneRectangle& zone = *MakeDistrict({{c.centre, {4, 1, 4}}}).front();
        Population();
        // Six intervals with up to three attempts each allow 18 spawns, well over the cap of 8, so
        // the count shows the cap and not a lack of time.
        Step(CHECK_FRAMES * 6);
        EXPECT_EQ(Count(), c.expected);
        EXPECT_EQ(zone.CurrentCitizensCount, c.expected);
        // Both are switched off so that the next case neither spawns from this population nor
        // finds this zone.
        population->GetObject().SetActive(false);
        lastDistrict->SetActive(false);
    }
}

TEST_F(CitizensManagerTest, OneCheckMakesAtMostThreeAttemptsAndStopsAtThePopulationsCap) {
    struct Case {
        int maxCitizens;
        int alreadyAlive;
        int expected;  // after one spawn check
    };
    const Case cases[] = {{15, 0, 3}, {15, 14, 15}, {15, 15, 15}, {2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alreadyAlive);
        MakeDistrict({{{-10, 0, -15}, {4, 1, 4}}, {{10, 0, -15}, {4, 1, 4}}, {{0, 0, -25}, {4, 1, 4}}});
        Population(R"({"maxCitizensCount": )" + std::to_string(c.maxCitizens) + "}");
        population->SetEnabled(false);
        // Ends only if the population can reach alreadyAlive, so that number must not exceed
        // maxCitizens or what the three zones hold together.
        while (Count() < c.alreadyAlive) {
            population->SpawnCheck();
        }
        population->SpawnCheck();
        EXPECT_EQ(Count(), std::min(c.expected, c.maxCitizens));
        population->GetObject().SetActive(false);
        lastDistrict->SetActive(false);
    }
}

TEST_F(CitizensManagerTest, ASpawnPointInViewIsAnAttemptSpent) {
    // The first zone lies in view: of three attempts it takes two, the hidden zone one.
    auto zones = MakeDistrict({{{0, 0, 15}, {2, 1, 2}}, {{0, 0, -15}, {2, 1, 2}}});
    Population().SetEnabled(false);
    population->SpawnCheck();
    EXPECT_EQ(zones[0]->CurrentCitizensCount, 0);
    // Had the refused points been tried again elsewhere, the hidden zone would hold more than one.
    EXPECT_EQ(zones[1]->CurrentCitizensCount, 1);
}

TEST_F(CitizensManagerTest, WithoutChancesOrVariantsNothingSpawns) {
    MakeDistrict({{{0, 0, -15}, {4, 1, 4}}});
    Population("{}", false).SetEnabled(false);
    population->SpawnCheck();
    EXPECT_EQ(Count(), 0);

    UnitSpawnConfigVariants empty;
    population->SetSpawnChances({CitizenSpawnChance{1.0f, &empty}});
    population->SpawnCheck();
    EXPECT_EQ(Count(), 0);
    // A failed spawn must not take up a place, or the zone would fill with citizens that do not
    // exist.
    EXPECT_EQ(population->ActiveSpawnZones().front()->CurrentCitizensCount, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CitizensManagerTest, TheDrawFollowsTheWeights) {
    UnitSpawnConfig never;
    UnitSpawnConfig rare;
    UnitSpawnConfig common;
    Population().SetEnabled(false);
    // The weights add up to 4, so rare is due 1/4 of the draws, about 1000 of 4000, and a weight
    // of zero is due none. The margin of 0.03 is 120 draws, and the fixed seed keeps the result
    // repeatable.
    population->SetSpawnChances({{0.0f, &never}, {1.0f, &rare}, {3.0f, &common}});
    Engine::Random::SetSeed(11);
    int rareCount = 0;
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i) {
        const UnitSpawnConfig* drawn = population->DrawConfig();
        ASSERT_NE(drawn, &never);
        rareCount += drawn == &rare ? 1 : 0;
    }
    EXPECT_NEAR(rareCount / static_cast<float>(DRAWS), 0.25f, 0.03f);
}

TEST_F(CitizensManagerTest, FarCitizensGoBackOnceOutOfSightAndDeadOnesAreForgotten) {
    CitizensSpawnZoneRectangle& zone = *MakeDistrict({{{0, 0, -15}, {2, 1, 2}}}).front();
    Population().SetEnabled(false);
    population->SpawnCheck();
    ASSERT_EQ(Count(), 3);
    auto unitAt = [&](size_t index) { return population->Citizens()[index].Citizen.Value(); };
    unitAt(0)->transform().SetPosition({0, 0, -60});  // far behind the camera
    unitAt(1)->transform().SetPosition({0, 0, 60});   // far, in view
    // Pointers are taken now because unitAt goes by list position, which shifts once citizens are
    // removed.
    MainProject::UnitPart::IUnit* seen = unitAt(1);
    MainProject::UnitPart::IUnit* dead = unitAt(2);
    dead->ResetInObjectsPool();  // its handle goes empty
    // Without chances the routines, once enabled, cannot spawn replacements that would upset the
    // counts.
    population->SetSpawnChances({});
    population->SetEnabled(true);  // the removal attempts run on the population's routines

    // One check settles two of the three: the far, unseen one is given back and the dead one is
    // just dropped. Both free their place in the zone, 3 - 2 = 1, but only the first counts as
    // despawned.
    population->DespawnCheck();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(population->Citizens()[0].Citizen.Value(), seen);
    EXPECT_EQ(zone.CurrentCitizensCount, 1);
    EXPECT_EQ(population->DespawnedCount(), 1);

    population->DespawnCheck();
    population->DespawnCheck();  // overlapping attempts
    Step(CHECK_FRAMES * 3);
    EXPECT_EQ(Count(), 1) << "kept while in view";
    seen->transform().SetPosition({0, 0, -60});
    // 70 frames, a little over a second, give the waiting attempts time to find the citizen out of
    // sight. However many are running, the count may rise only from 1 to 2.
    Step(70);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(zone.CurrentCitizensCount, 0);
    EXPECT_EQ(population->DespawnedCount(), 2) << "given back once";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CitizensManagerTest, WithoutAPlayerTheCameraStandsIn) {
    InGameContext::Current->UserUnitController->SetTarget({});
    camera->GetTransform().SetPosition({200, 2, 0});
    // With the camera at x = 200 the first zone is about 200 m off and the second 15 m. All three
    // attempts land in the second, so a zone out of range uses up no attempt, unlike one that is
    // merely in view.
    auto zones = MakeDistrict({{{0, 0, -15}, {2, 1, 2}}, {{200, 0, -15}, {2, 1, 2}}});
    Population().SetEnabled(false);
    population->SpawnCheck();
    EXPECT_EQ(zones[0]->CurrentCitizensCount, 0);
    EXPECT_EQ(zones[1]->CurrentCitizensCount, 3);
}

TEST_F(CitizensManagerTest, TheClosestCitizenIsNeverTheTargetAndTheEarlierWinsTies) {
    MakeDistrict({{{0, 0, -15}, {2, 1, 2}}});
    Population().SetEnabled(false);
    population->SpawnCheck();
    ASSERT_EQ(Count(), 3);
    auto unitAt = [&](size_t index) { return population->Citizens()[index].Citizen.Value(); };
    // The first two are both 5 from the origin and the third is on it. For the player the third
    // wins at distance 0. With the third as target it is passed over and the tie at 5 goes to
    // index 0, until that unit is unavailable and index 1 is left.
    unitAt(0)->transform().SetPosition({5, 0, 0});
    unitAt(1)->transform().SetPosition({-5, 0, 0});
    unitAt(2)->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(population->GetClosestCitizenToTarget(player), unitAt(2));
    EXPECT_EQ(population->GetClosestCitizenToTarget(unitAt(2)), unitAt(0));
    static_cast<FakeUnit*>(unitAt(0))->available = false;
    EXPECT_EQ(population->GetClosestCitizenToTarget(unitAt(2)), unitAt(1));
    EXPECT_EQ(population->GetClosestCitizenToTarget(nullptr), nullptr);
}

}  // namespace
}  // namespace Testing
