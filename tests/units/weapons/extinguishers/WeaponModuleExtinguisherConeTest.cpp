/*
 * Tests the cone module by sending it attack stages directly and reading the heat of objects
 * placed around the owner. No weapon cycle or frame step is involved: one DoDamage call is one
 * spray. The first test maps the edges of the default sector, and the second changes the owner's
 * facing and the angle.
 */
#include <gtest/gtest.h>

#include "platform/core/math/Quaternion.h"
#include "units/weapons/extinguishers/ExtinguisherTestWorld.h"
#include "units/weapons/modules/WeaponModuleExtinguisherCone.h"

namespace ExtinguisherTesting {
namespace {

using MainProject::WeaponPart::WeaponEvent;
using MainProject::WeaponPart::WeaponModuleExtinguisherCone;

using WeaponModuleExtinguisherConeTest = ExtinguisherTestWorld;

/// A point 1.5 units away, `degrees` to the right of forward.
Vector3 Off(float degrees) {
    // Turning about the y axis keeps the length at 1.5, so the 29 and 31 degree cases differ in
    // angle and side but not in reach. A negative value turns to the left.
    return Engine::Quaternion::Euler(0, degrees, 0) * Vector3(0, 0, 1.5f);
}

TEST_F(WeaponModuleExtinguisherConeTest, ASprayCoolsWhatLiesInTheSectorOnce) {
    struct Case {
        const char* name;
        Vector3 at;
        float heat;
        float expected;
    };
    // The expected values imply a cooling of 10, a reach that includes 2 but not 2.5, and a half
    // angle between 29 and 31 degrees. The high case is 1 away on the ground, but its full
    // distance is sqrt(1.9 * 1.9 + 1), about 2.15. The last one would reach 5 - 10 = -5 and is
    // clamped to 0.
    const Case cases[] = {
        {"1.5 ahead", {0, 0, 1.5f}, 50, 40},
        {"1.5 behind", {0, 0, -1.5f}, 50, 50},
        {"2.5 ahead", {0, 0, 2.5f}, 50, 50},
        {"at the range", {0, 0, 2}, 50, 40},
        {"29 degrees off", Off(29), 50, 40},
        {"31 degrees off", Off(-31), 50, 50},
        {"in reach on the ground but too high", {0, 1.9f, 1}, 50, 50},
        {"hot, cooled to the clamp", {0.3f, 0, 1}, 5, 0},
    };
    WeaponModuleExtinguisherCone cone(*owner, weapon, {});
    std::vector<HotObject*> placed;
    for (const Case& c : cases) {
        placed.push_back(&PlaceHot(c.at, c.heat));
    }
    HotObject& cold = PlaceHot({0, 0, 1}, 0);

    cone.DoAttackStage(WeaponEvent::StartAttack, std::nullopt);
    cone.DoAttackStage(WeaponEvent::StartDamage, std::nullopt);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i]->heat, cases[i].heat) << cases[i].name << ": only DoDamage sprays";
    }
    cone.DoAttackStage(WeaponEvent::DoDamage, std::nullopt);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i]->heat, cases[i].expected) << cases[i].name;
        EXPECT_LE(placed[i]->changes, 1) << cases[i].name;
    }
    // Heat 0 would stay 0 after clamping even if it were sprayed, so the number of changes is
    // checked instead of the heat.
    EXPECT_EQ(cold.changes, 0) << "a cold object is left alone";
}

TEST_F(WeaponModuleExtinguisherConeTest, TheSectorTurnsWithTheOwnerAndAFullCircleSpraysAllRound) {
    HotObject& behind = PlaceHot({0, 0, -1}, 50);
    WeaponModuleExtinguisherCone::Data settings;
    settings.BaseAttackDamage = 15;
    WeaponModuleExtinguisherCone cone(*owner, weapon, settings);
    // The owner turns after the cone was built, so the module has to read the facing when it
    // sprays, not when it is constructed.
    owner->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    cone.DoAttackStage(WeaponEvent::DoDamage, std::nullopt);
    EXPECT_FLOAT_EQ(behind.heat, 35);

    owner->GetTransform().SetRotation(Engine::Quaternion::Identity());
    settings.Angle = 360;
    WeaponModuleExtinguisherCone allRound(*owner, weapon, settings);
    allRound.DoAttackStage(WeaponEvent::DoDamage, std::nullopt);
    // The same object is sprayed twice by 15: 50 to 35 while the owner faces it, then 35 to 20
    // from behind with the full circle.
    EXPECT_FLOAT_EQ(behind.heat, 20);
}

}  // namespace
}  // namespace ExtinguisherTesting
