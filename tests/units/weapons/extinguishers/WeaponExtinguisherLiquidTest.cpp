/*
 * Checks two things about a liquid extinguisher created from a default config: which modules it is
 * assembled from, and which burning object it picks as a target. Weapons are created through
 * CreateInstance, as a game owner would get them, and are disposed at the end of each use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "frame/sound/receivers/SoundEventConfig.h"
#include "units/weapons/extinguishers/ExtinguisherTestWorld.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquid.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquidConfig.h"

namespace ExtinguisherTesting {
namespace {

using namespace MainProject::WeaponPart;

using WeaponExtinguisherLiquidTest = ExtinguisherTestWorld;

TEST_F(WeaponExtinguisherLiquidTest, ModulesComeInTheirOrderAndTheSoundOnlyWithASound) {
    SoundPart::SoundEventConfig splash;
    struct Case {
        const char* name;
        const SoundPart::SoundEventConfig* attackSound;
        size_t modules;
    };
    const Case cases[] = {{"without any sound", nullptr, 5}, {"with an attack sound", &splash, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponExtinguisherLiquidConfig config;
        config.Sound.attackSound = c.attackSound;
        const std::unique_ptr<IWeapon> created = config.CreateInstance(*owner);
        auto& weapon = dynamic_cast<WeaponExtinguisherLiquid&>(*created);
        const auto& modules = weapon.WeaponModules();
        // The size is asserted before any indexing, so a shorter list ends the test here and
        // modules[4] or modules[5] is never read out of bounds.
        ASSERT_EQ(modules.size(), c.modules);
        EXPECT_NE(dynamic_cast<WeaponModuleExtinguisherLiquid*>(modules[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<WeaponModuleAnimation*>(modules[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<WeaponModuleSimpleVisual*>(modules[2].get()), nullptr);
        EXPECT_NE(dynamic_cast<WeaponModuleMuzzleFlashWithPlaneCollision*>(modules[3].get()), nullptr);
        EXPECT_NE(dynamic_cast<WeaponModuleSpeedChange*>(modules[4].get()), nullptr);
        if (c.modules == 6) {
            EXPECT_NE(dynamic_cast<WeaponModuleSound*>(modules[5].get()), nullptr);
        }
        ASSERT_EQ(weapon.UpdatableWeaponModules().size(), 1u);
        // The updatable list holds pointers of another interface type, so the entry is cast to
        // IWeaponModule first; the comparison then shows that both lists refer to the same object.
        EXPECT_EQ(dynamic_cast<IWeaponModule*>(weapon.UpdatableWeaponModules()[0]), modules[0].get());
        weapon.Dispose();
    }
}

TEST_F(WeaponExtinguisherLiquidTest, ItAimsAtTheBurningObjectNearestToHalfItsRange) {
    WeaponExtinguisherLiquidConfig config;
    config.TargetingRange = 6;
    const std::unique_ptr<IWeapon> weapon = config.CreateInstance(*owner);
    PlaceHot({0, 0, 1}, 60);
    // Half of the range of 6 is 3. This one is 2.8 away and misses that by 0.2, while the objects
    // at 1 and 5 both miss it by 2. It is also cooler than they are, 30 against 60, so the hottest
    // object does not win.
    HotObject& halfway = PlaceHot({2.8f, 0, 0}, 30);
    PlaceHot({0, 0, -5}, 60);
    PlaceHot({0, 0, 3}, 0);   // cold: never a target
    PlaceHot({0, 0, 7}, 60);  // out of range

    const std::optional<WeaponTargetData> found = weapon->FindTarget(std::nullopt);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->Target.Equals(&halfway));
    // The offset (2.8, 0, 0) comes back with length 1, so Direction carries no distance.
    EXPECT_EQ(found->Direction, Vector3(1, 0, 0));
    weapon->Dispose();
}

}  // namespace
}  // namespace ExtinguisherTesting
