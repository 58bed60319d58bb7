/*
 * Checks what a fence shows and does when its health changes: its look, its effects, its collider,
 * its tilt after a hit and the two keys that change every fence. The helpers read the scene
 * objects under the visual anchor rather than the component's own state, so the tests see what a
 * player would see. Changes are made through the health, and frames are then stepped until the
 * animations have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/mining/IMiningObstacle.h"
#include "economy/structures/StructureTestWorld.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace StructureTesting {
namespace {

using MainProject::FenceBase;
using MainProject::FixableObjectBase;

class FenceBaseTest : public StructureTestWorld {
protected:
    static const char* const LOOKS[3];

    /// The names of the looks switched on, in look order.
    static std::vector<std::string> ShownLooks(const FixableObjectBase& fence) {
        // Returns a list rather than one name, so that two looks shown at once, or none, fail the
        // comparison.
        std::vector<std::string> shown;
        Engine::Transform& anchor = LooksOf(fence).VisualAnchor();
        for (const char* look : LOOKS) {
            for (int i = 0; i < anchor.ChildCount(); ++i) {
                const Engine::SceneObject& child = anchor.GetChild(i).GetObject();
                if (child.Name() == look && child.IsActiveSelf()) {
                    shown.push_back(look);
                }
            }
        }
        return shown;
    }
    /// Effects shown under the anchor now.
    static int Effects(const FixableObjectBase& fence) {
        int count = 0;
        Engine::Transform& anchor = LooksOf(fence).VisualAnchor();
        for (int i = 0; i < anchor.ChildCount(); ++i) {
            const Engine::SceneObject& child = anchor.GetChild(i).GetObject();
            // Matches the start of the name, so an instance whose name has something added after
            // Dust counts too. Effects that have been switched off do not count.
            count += child.Name().rfind("Dust", 0) == 0 && child.IsActiveSelf() ? 1 : 0;
        }
        return count;
    }
    static bool ColliderOn(const FixableObjectBase& fence) {
        return fence.GetObject().GetComponent<Engine::Collider>()->IsEnabled();
    }
    /// The anchor's tilt about x in degrees, -180 to 180.
    static float Tilt(const FixableObjectBase& fence) {
        const float x = LooksOf(fence).VisualAnchor().LocalEulerAngles().x;
        // Euler angles come back as 0 to 360, so a tilt of -8 reads as 352 and is mapped back to
        // -8.
        return x > 180.0f ? x - 360.0f : x;
    }
    /// The tilt of largest size over the punch's two halves.
    float PeakTilt(const FixableObjectBase& fence) {
        float peak = 0;
        // Runs through the whole punch and not just to its peak, which is why the caller can check
        // right afterwards that the fence is upright again.
        for (int frame = 0; frame < Frames(0.7f); ++frame) {
            Step();
            // Compares sizes but keeps the sign, because the sign tells which way the fence went.
            peak = std::fabs(Tilt(fence)) > std::fabs(peak) ? Tilt(fence) : peak;
        }
        return peak;
    }
};

const char* const FenceBaseTest::LOOKS[3] = {"Whole", "Damaged", "Broken"};

TEST_F(FenceBaseTest, EachHealthShowsItsLookAndAChangeBringsItsEffects) {
    FixableObjectBase& fence = MakeFence();
    EXPECT_NE(fence.GetObject().GetComponent<IMiningObstacle>(), nullptr);
    EXPECT_EQ(ShownLooks(fence), (std::vector<std::string>{"Whole"})) << "a fence starts whole";

    struct Case {
        const char* name;
        float health;  // set (at once) or reached by damage or heal (grown and shrunk)
        bool set;
        const char* look;
        int effects;  // break, and build unless the change was a damage
    };
    // The cases run in order on one fence, each starting from the health the last one left. A look
    // covers health up to its percentage: 60 lies above the 50 of Damaged and so shows Whole,
    // while 50 itself shows Damaged.
    const Case cases[] = {
        {"damaged to 30 %", 30, false, "Damaged", 1}, {"healed to 60 %", 60, false, "Whole", 2},
        {"damaged to 0", 0, false, "Broken", 1},      {"set to 50 %", 50, true, "Damaged", 0},
        {"set to 100 %", 100, true, "Whole", 0},
    };
    for (const Case& c : cases) {
        const float now = HealthOf(fence).CurrentHealth();
        if (c.set) {
            SetHealth(fence, c.health);
        } else if (c.health < now) {
            // Passes the difference, since damage is an amount and not a target: from 100 down to
            // 30 takes 70.
            Damage(fence, now - c.health);
        } else {
            MainProject::UnitPart::HealthExtensions::DoHeal(fence.Health(), c.health - now,
                                                            MainProject::InGameObjectIdProxy());
        }
        // Effects are counted before any frame passes, as they start with the change itself. The
        // look is checked after the shrink time, because the old one has to shrink away first.
        EXPECT_EQ(Effects(fence), c.effects) << c.name;
        Step(Frames(FenceBase::SHRINK_TIME));
        EXPECT_EQ(ShownLooks(fence), (std::vector<std::string>{c.look})) << c.name;
        Step(Frames(2));  // the effects play out
    }
}

TEST_F(FenceBaseTest, ABrokenFenceLetsUnitsThroughUntilRepairedAboveZero) {
    FixableObjectBase& fence = MakeFence();
    EXPECT_TRUE(ColliderOn(fence));
    Damage(fence, 100);
    EXPECT_FALSE(ColliderOn(fence));
    // Five points are enough to close the gap again; the collider depends on health above zero and
    // not on a full repair.
    MainProject::UnitPart::HealthExtensions::DoHeal(fence.Health(), 5, MainProject::InGameObjectIdProxy());
    EXPECT_TRUE(ColliderOn(fence));
}

TEST_F(FenceBaseTest, AHitTiltsTheFenceAwayFromTheAttacker) {
    struct Case {
        const char* name;
        Engine::Vector3 attacker;  // the fence stands at the origin facing +z
        float tilt;
    };
    const Case cases[] = {
        {"front", {0, 0, 3}, -8},
        {"behind", {0, 0, -3}, 8},
        {"side-on counts as front", {3, 0, 0}, -8},
    };
    FixableObjectBase& fence = MakeFence();
    WeaponTesting::TeamUnit& attacker = PlaceUnit({}, &bandits);
    for (const Case& c : cases) {
        // The same unit is moved between hits. Each hit takes 1 point, so the fence stays in the
        // range of its Whole look and no change of look disturbs the tilt.
        attacker.GetTransform().SetPosition(c.attacker);
        MainProject::UnitPart::HealthExtensions::DoDamage(fence.Health(), 1, attacker.CurrentObjectProxy());
        EXPECT_NEAR(PeakTilt(fence), c.tilt, 0.1f) << c.name;
        EXPECT_NEAR(Tilt(fence), 0, 0.1f) << c.name << ": back upright";
    }
    // The helper passes an empty proxy, so there is no position to tilt away from.
    Damage(fence, 1);
    EXPECT_NEAR(PeakTilt(fence), 0, 0.01f) << "a hit by nobody punches nothing";
}

TEST_F(FenceBaseTest, SpaceDamagesAndBHealsEveryFenceBy25) {
    FixableObjectBase& first = MakeFence();
    FixableObjectBase& second = MakeFence({10, 0, 0});
    Engine::Input::KeyDown(Engine::KeyCode::Space);
    Step();
    // The release and the step after it end the press, so one press is expected to change the
    // health by 25 once: from 100 to 75.
    Engine::Input::KeyUp(Engine::KeyCode::Space);
    Step();
    EXPECT_FLOAT_EQ(HealthOf(first).CurrentHealth(), 75);
    EXPECT_FLOAT_EQ(HealthOf(second).CurrentHealth(), 75);
    EXPECT_NEAR(Tilt(first), 0, 0.01f) << "no target: no origin, so no punch";

    Engine::Input::KeyDown(Engine::KeyCode::B);
    Step();
    Engine::Input::KeyUp(Engine::KeyCode::B);
    Step();
    EXPECT_FLOAT_EQ(HealthOf(first).CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(HealthOf(second).CurrentHealth(), 100);
}

}  // namespace
}  // namespace StructureTesting
