/*
 * Checks what units add to the run report and to the world hash. Units are assembled by hand from
 * components, a frame is stepped so that their life begins, and damage or healing is then applied
 * through the health extensions. The report section is compared field by field, while the hash is
 * only compared with itself before and after a change.
 */
#include <gtest/gtest.h>

#include "platform/runner/RunReport.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/UnitsReport.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/stats/UnitStatsPlayer.h"

namespace {

using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitHealth;
using MainProject::UnitPart::UnitObject;
using MainProject::UnitPart::UnitStatsPlayer;

class UnitsReportTest : public Testing::TestWorld {
protected:
    // The stats and the health come first: the unit looks for them when it wakes.
    UnitObject& PlaceUnit(const std::string& name, bool player) {
        Engine::SceneObject& object = Make(name);
        if (player) {
            object.AddComponent<UnitStatsPlayer>();
        }
        object.AddComponent<UnitHealth>();
        return object.AddComponent<UnitObject>();
    }

    static uint64_t HealthHash() {
        // A fresh hasher for each call keeps earlier results out, so two calls with equal health
        // give equal values.
        Engine::WorldHasher hasher;
        MainProject::UnitPart::AddUnitsHealthToHash(hasher);
        return hasher.Value();
    }
};

TEST_F(UnitsReportTest, ThePlayerSectionShowsThePlayersUnitOnly) {
    // With no player in the world the section is null, not an empty object.
    EXPECT_TRUE(MainProject::UnitPart::PlayerReportSection().is_null());
    PlaceUnit("Citizen", false);
    UnitObject& hero = PlaceUnit("Hero", true);
    hero.GetTransform().SetPosition({1, 0, 2});
    Step(1);  // a placed unit starts its life on its first frame
    HealthExtensions::DoDamage(hero.Health(), 25, InGameObjectIdProxy());

    // The citizen was placed first, so taking simply the first unit would give the wrong name. The
    // health of 75 is the full 100 less the 25 of damage.
    const Engine::Json section = MainProject::UnitPart::PlayerReportSection();

    EXPECT_TRUE(hero.IsPlayer());
    EXPECT_EQ(section["name"], "Hero");
    EXPECT_EQ(section["position"], Engine::Json::array({1.0f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(section["health"].get<float>(), 75.0f);
    EXPECT_FLOAT_EQ(section["maxHealth"].get<float>(), 100.0f);
}

TEST_F(UnitsReportTest, TheWorldHashFollowsEveryUnitsHealth) {
    UnitObject& citizen = PlaceUnit("Citizen", false);
    Step(1);
    const uint64_t full = HealthHash();
    HealthExtensions::DoDamage(citizen.Health(), 1, InGameObjectIdProxy());
    const uint64_t hurt = HealthHash();
    // Healing the same amount has to bring the first hash back, which shows that it depends on the
    // current health and not on how often it changed.
    HealthExtensions::DoHeal(citizen.Health(), 1, InGameObjectIdProxy());

    EXPECT_NE(full, hurt);
    EXPECT_EQ(HealthHash(), full);
}

}  // namespace
