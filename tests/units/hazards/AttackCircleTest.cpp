/*
 * Checks how an attack ring shows, grows, follows its fighter and goes away again. The fixture
 * writes the ring's template, and MakeFighter builds a fighter with chosen components and
 * instantiates the ring under it. The tests then play the game's part: they raise
 * OnBattleStateChanged on the fighter's controller or damage its health, step whole frames, and
 * read scale, colour and active state off the ring. Events act without a step, while growing,
 * following and the delayed switch-off need frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/values/TokenBool.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Renderer.h"
#include "support/ContentFolder.h"
#include "support/FakeWeapon.h"
#include "support/TestWorld.h"
#include "units/hazards/AttackCircle.h"
#include "units/hazards/HazardTestSupport.h"
#include "units/health/HealthExtensions.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/owner/FightBattleUnitController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace {

using namespace HazardTesting;
using Engine::Color;
using Engine::Vector3;
using MainProject::AttackCircle;
using MainProject::InGameObjectIdProxy;
using MainProject::WeaponPart::FightBattleUnitController;
using MainProject::WeaponPart::WeaponTargetData;

constexpr int FRAMES_PER_SECOND = 60;
// As a radius this is half the expected sprite scale: CurrentScale() reports 2 while the grown
// part has a local scale of 4.
constexpr float REACH = 2;
// These two must stay equal to activeColor and inactiveColor in the template below, since the
// tests compare them exactly.
const Color ACTIVE(1, 0, 0, 1);
const Color INACTIVE(1, 1, 1, 0);

/// A weapon that only has a reach.
using ReachWeapon = Testing::FakeWeapon;

/// A weapon owner holding one weapon.
using ReachOwner = Testing::FakeWeaponOwner;

/// A fighter carrying a weapon owner, a battle controller and a health, and under it a ring made from
/// data: the ring object 0.05 above the unit, its scaled part "Ring" with the sprite.
class AttackCircleTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Target and sprite both name id 2, the child "Ring", so scale and colour are read from
        // the same object. Both keys have tangents of 1, which makes the curve a straight line:
        // 0.25 s into a scaleTime of 0.5 s it gives 0.5.
        content.Write("templates/AttackCircle", R"({"type": "Template", "root": {
            "name": "AttackCircle", "components": [{"type": "AttackCircle", "target": 2, "sprite": 2,
                "scaleTime": 0.5, "autoDisabledDelay": 2, "activeColor": [1, 0, 0, 1],
                "inactiveColor": [1, 1, 1, 0], "scaleCurve": {"keys": [
                    {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                    {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}}],
            "children": [{"name": "Ring", "id": 2, "components": [{"type": "SpriteRenderer"}]}]}})");
    }

    // Says which components MakeFighter adds. Cases fill it by position, so the order of owner,
    // battle and health matters.
    struct Parts {
        bool owner;
        bool battle;
        bool health;
    };

    AttackCircle& MakeFighter() { return MakeFighter(Parts{true, true, true}); }
    // Adds the unit's components before instantiating the ring, so they are already in place when
    // the ring wakes inside Instantiate. The returned ring has left the fighter by then and is a
    // root object of its own.
    AttackCircle& MakeFighter(Parts parts) {
        fighter = &Make("Fighter");
        fighter->GetTransform().SetPosition({1, 0, 1});
        if (parts.owner) {
            // The owner points at the fixture's weapon, so a later change of weapon.range reaches
            // the fighter without building it again.
            fighter->AddComponent<ReachOwner>().activeWeapon = &weapon;
        }
        if (parts.battle) {
            battle = &fighter->AddComponent<FightBattleUnitController>();
        }
        if (parts.health) {
            health = &fighter->AddComponent<TestHealth>();
        }
        Engine::InstantiateParams params;
        params.parent = &fighter->GetTransform();
        params.position = Vector3(0, 0.05f, 0);
        // The position is local to the parent: with the fighter at (1, 0, 1) the ring starts at
        // (1, 0.05, 1).
        params.worldSpace = false;
        Engine::SceneObject& ring = Engine::Instantiate(
            *Engine::AssetDatabase::Load<Engine::Template>("templates/AttackCircle"), params);
        return *ring.GetComponent<AttackCircle>();
    }

    // Relies on "Ring" being the first child in the template. This is the animated part, whereas
    // CurrentScale() gives the reach the ring is heading for.
    static Engine::Transform& Scaled(const AttackCircle& circle) { return circle.GetTransform().GetChild(0); }
    static float ScaleOf(const AttackCircle& circle) { return Scaled(circle).LocalScale().x; }
    static Color ColorOf(const AttackCircle& circle) {
        return Scaled(circle).GetObject().GetComponent<Engine::SpriteRenderer>()->Color;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just short
    // of a whole number does not lose one: 1.1 s gives 66 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

    Testing::ContentFolder content;
    ReachWeapon weapon{nullptr, REACH};
    // These point into the fighter made last. MakeFighter sets battle and health only when that
    // part is asked for, and otherwise leaves the earlier pointer standing.
    Engine::SceneObject* fighter = nullptr;
    FightBattleUnitController* battle = nullptr;
    TestHealth* health = nullptr;
};

// There is no step before the checks, so detaching, hiding and colouring must all have happened
// during Instantiate.
TEST_F(AttackCircleTest, WakesDetachedAndHidden) {
    AttackCircle& circle = MakeFighter();
    EXPECT_EQ(circle.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(circle.GetObject().IsActiveSelf());
    EXPECT_EQ(circle.CurrentScale(), 0);
    EXPECT_EQ(ColorOf(circle), INACTIVE);
}

TEST_F(AttackCircleTest, GrowsToTheWeaponReachAndFollowsWithoutTurning) {
    AttackCircle& circle = MakeFighter();
    battle->OnBattleStateChanged.Raise(true);
    EXPECT_TRUE(circle.GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(circle.CurrentScale(), REACH);
    StepSeconds(0.25f);
    // Half of the full scale 4 is 2, which happens to equal REACH. One frame of growth is 4 / 30,
    // about 0.13, so the tolerance allows for one frame either way.
    EXPECT_NEAR(ScaleOf(circle), REACH, 0.2f);  // halfway along the straight curve
    // The total of 0.55 s is past the scaleTime of 0.5 s, so the growth has ended and the scale
    // can be compared exactly.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(circle), 2 * REACH);
    EXPECT_EQ(ColorOf(circle), ACTIVE);

    fighter->GetTransform().SetPosition({3, 0, -2});
    fighter->GetTransform().SetEulerAngles({0, 90, 0});
    // The ring takes up the new position during a frame. It keeps its height of 0.05, and the
    // fighter's turn of 90 degrees must not reach it.
    Step();
    EXPECT_EQ(circle.GetTransform().Position(), Vector3(3, 0.05f, -2));
    EXPECT_EQ(circle.GetTransform().Forward(), Vector3::Forward());
}

TEST_F(AttackCircleTest, ShrinksAwayTwoSecondsAfterTheBattle) {
    AttackCircle& circle = MakeFighter();
    battle->OnBattleStateChanged.Raise(true);
    StepSeconds(0.6f);
    battle->OnBattleStateChanged.Raise(false);
    // 1.9 s is still inside the autoDisabledDelay of 2 s, so the ring stays at full size.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(ScaleOf(circle), 2 * REACH);
    EXPECT_FLOAT_EQ(circle.CurrentScale(), REACH);
    // At 2.1 s the delay is over. The target scale drops to 0 at once, but the object must stay
    // active to show the shrinking.
    StepSeconds(0.2f);
    EXPECT_EQ(circle.CurrentScale(), 0);  // shrinking
    EXPECT_TRUE(circle.GetObject().IsActiveSelf());
    // At 2.6 s both the 2 s delay and the 0.5 s of shrinking have passed.
    StepSeconds(0.5f);
    EXPECT_FALSE(circle.GetObject().IsActiveSelf());
    EXPECT_EQ(ScaleOf(circle), 0);
    EXPECT_EQ(ColorOf(circle), INACTIVE);
}

TEST_F(AttackCircleTest, ANewBattleKeepsTheRing) {
    struct Case {
        const char* name;
        float secondsAfterTheEnd;
    };
    // 1.0 s falls within the 2 s delay, and 2.2 s falls 0.2 s into the 0.5 s of shrinking.
    const std::vector<Case> cases = {{"while waiting", 1.0f}, {"while shrinking", 2.2f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AttackCircle& circle = MakeFighter();
        battle->OnBattleStateChanged.Raise(true);
        StepSeconds(0.6f);
        battle->OnBattleStateChanged.Raise(false);
        StepSeconds(test.secondsAfterTheEnd);
        battle->OnBattleStateChanged.Raise(true);
        // 3 s is longer than the delay and the shrinking together, 2.5 s, so a switch-off left
        // over from the first battle would show here.
        StepSeconds(3);
        EXPECT_TRUE(circle.GetObject().IsActiveSelf());
        EXPECT_FLOAT_EQ(circle.CurrentScale(), REACH);
        EXPECT_FLOAT_EQ(ScaleOf(circle), 2 * REACH);
        EXPECT_EQ(ColorOf(circle), ACTIVE);
    }
}

TEST_F(AttackCircleTest, DeathHidesAtOnceAndTheNextBattleShowsAgain) {
    AttackCircle& circle = MakeFighter();
    battle->OnBattleStateChanged.Raise(true);
    StepSeconds(0.6f);
    // The health starts at 50, so 100 points take it to 0. The change event is raised inside this
    // call, which is why the ring can be checked without a step.
    MainProject::UnitPart::HealthExtensions::DoDamage(health, TestHealth::MAX, InGameObjectIdProxy());
    EXPECT_FALSE(circle.GetObject().IsActiveSelf());
    EXPECT_EQ(circle.CurrentScale(), 0);
    EXPECT_EQ(ColorOf(circle), INACTIVE);

    // Back to life with a longer weapon.
    weapon.range = 3;
    // The first battle was never ended, so it is ended here before a new one starts. The new reach
    // of 3 then gives a full scale of 6.
    battle->OnBattleStateChanged.Raise(false);
    battle->OnBattleStateChanged.Raise(true);
    EXPECT_TRUE(circle.GetObject().IsActiveSelf());
    EXPECT_EQ(ScaleOf(circle), 0);  // grows from nothing
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(ScaleOf(circle), 6);
}

TEST_F(AttackCircleTest, StaysOffWithoutItsUnitsParts) {
    struct Case {
        const char* name;
        Parts parts;
    };
    const std::vector<Case> cases = {
        {"no weapon owner", {false, true, true}},
        {"no battle controller", {true, false, true}},
        {"no health", {true, true, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // MakeFighter does not clear this pointer. Without the reset, the case with no controller
        // would raise the event on the previous case's fighter.
        battle = nullptr;
        AttackCircle& circle = MakeFighter(test.parts);
        if (battle != nullptr) {
            battle->OnBattleStateChanged.Raise(true);
        }
        Step();
        EXPECT_FALSE(circle.GetObject().IsActiveSelf());
        EXPECT_EQ(circle.CurrentScale(), 0);
    }
}

}  // namespace
