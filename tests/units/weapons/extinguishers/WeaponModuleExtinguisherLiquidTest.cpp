/*
 * Drives the liquid module by hand and checks its pooled blaster, the end point of its stream and
 * the heat it takes from fake flammables. SetUp writes a jet and a blaster template and points
 * `settings` at the blaster; a test adjusts `settings` and then calls MakeModule. The blaster is
 * available between Activate and Deactivate. Cooling is tested along two routes: Attack runs whole
 * frames so that the stream has to arrive, while raising OnDoDamage directly skips the stream and
 * tests the cooling step alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/ContentFolder.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/jet/ExtinguisherJetBlaster.h"
#include "units/jet/Jet.h"
#include "units/weapons/extinguishers/ExtinguisherTestWorld.h"
#include "units/weapons/modules/WeaponModuleExtinguisherLiquid.h"

namespace ExtinguisherTesting {
namespace {

using MainProject::WeaponPart::ExtinguisherJetBlaster;
using MainProject::WeaponPart::WeaponEvent;
using MainProject::WeaponPart::WeaponModuleExtinguisherLiquid;
using Shared::JetPart::Jet;

class WeaponModuleExtinguisherLiquidTest : public ExtinguisherTestWorld {
protected:
    void SetUp() override {
        ExtinguisherTestWorld::SetUp();
        // The blaster template refers to this one by its path, and its jetStartPoint of 1 matches
        // the id of the Nozzle child. Both are written before the blaster is loaded below.
        content.Write("jet/Jet", R"({"type": "Template", "root": {"name": "Jet", "components": [
            {"type": "Spline"}, {"type": "Jet"}]}})");
        content.Write("jet/Blaster", R"({"type": "Template", "root": {"name": "Blaster", "components": [
            {"type": "ExtinguisherJetBlaster", "jetStartPoint": 1, "jetTemplate": "jet/Jet"}],
            "children": [{"name": "Nozzle", "id": 1}]}})");
        settings.BlasterLogicTemplate.asset = Engine::AssetDatabase::Load<Engine::Template>("jet/Blaster");
        settings.DamageRadius = 2;  // the wobble sways the end up to about 0.8 from the aimed point
    }

    std::unique_ptr<WeaponModuleExtinguisherLiquid> MakeModule() {
        return std::make_unique<WeaponModuleExtinguisherLiquid>(*owner, weapon, settings);
    }

    /// Frames of an attack as the weapon runs them: a stage, then the update.
    void Attack(WeaponModuleExtinguisherLiquid& module, const std::optional<WeaponTargetData>& target,
                int frames, double step = 1.0 / 60.0) {
        // The time that passes is frames * step, so a test that varies `step` must scale `frames`
        // to cover the same period.
        for (int i = 0; i < frames; ++i) {
            module.DoAttackStage(WeaponEvent::Custom, target);
            module.UpdateAttack();
            Step(1, step);
        }
    }

    Testing::ContentFolder content;
    WeaponModuleExtinguisherLiquid::Data settings;
};

TEST_F(WeaponModuleExtinguisherLiquidTest, TheBlasterComesFromThePoolAtTheNozzleForEachActivation) {
    MainProject::UnitPart::HierarchyTransformIdConfig handId;
    Engine::SceneObject& hand = Make("Hand", &owner->GetObject());
    hand.GetTransform().SetLocalPosition({0.3f, 1, 0});
    Anchors& anchors = owner->GetObject().AddComponent<Anchors>();
    anchors.hand = &hand.GetTransform();
    anchors.handKey = &handId;
    // Set before MakeModule, because the module receives the settings when it is constructed.
    settings.BlasterLogicTransformId = &handId;
    auto module = MakeModule();

    module->Activate();
    ExtinguisherJetBlaster* blaster = module->Blaster();
    ASSERT_NE(blaster, nullptr);
    EXPECT_EQ(blaster->GetTransform().Parent(), &hand.GetTransform());
    // The hand itself is offset by (0.3, 1, 0), so a zero local position means the blaster sits
    // exactly on the hand.
    EXPECT_EQ(blaster->GetTransform().LocalPosition(), Vector3());
    // A repeated activation without a deactivation keeps the blaster it has instead of taking a
    // second one from the pool.
    module->Activate();
    EXPECT_EQ(module->Blaster(), blaster);

    module->Deactivate();
    EXPECT_EQ(module->Blaster(), nullptr);
    // The old pointer can still be read because the pool switches the object off and keeps it
    // instead of destroying it.
    EXPECT_FALSE(blaster->GetObject().IsActiveSelf()) << "given back to the pool";
    module->Deactivate();
    EXPECT_TRUE(Errors().empty()) << "a second deactivation gives nothing back twice";

    // With no id there is no anchor to look up, and the blaster is attached to the owner's own
    // transform, although the Anchors component is still present.
    settings.BlasterLogicTransformId = nullptr;
    auto unanchored = MakeModule();
    unanchored->Activate();
    ASSERT_NE(unanchored->Blaster(), nullptr);
    EXPECT_TRUE(unanchored->Blaster()->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(unanchored->Blaster()->GetTransform().Parent(), &owner->GetTransform()) << "without the anchor";
    unanchored->Deactivate();
}

TEST_F(WeaponModuleExtinguisherLiquidTest, WithoutABlasterTemplateNothingHappensAtAnyStage) {
    settings.BlasterLogicTemplate.asset = nullptr;
    auto module = MakeModule();
    module->Activate();
    EXPECT_EQ(module->Blaster(), nullptr);
    // The missing template is reported once, by Activate. The stages that follow must cope with
    // having no blaster.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "ObjectsPool: null prefab!");
    HotObject& hot = PlaceHot({0, 0, 2}, 60);
    module->DoAttackStage(WeaponEvent::StartAttack, Aim(hot));
    Attack(*module, Aim(hot), 3);
    module->DoAttackStage(WeaponEvent::StopAttack, Aim(hot));
    module->Deactivate();
    // The target lies at (0, 0, 2), so a zero position shows that the attack stages left the aim
    // untouched.
    EXPECT_EQ(module->TargetPosition(), Vector3()) << "not even the aim moves";
}

TEST_F(WeaponModuleExtinguisherLiquidTest, TheStreamCoolsOnlyOnceItReachesTheTargetThenEveryDelay) {
    // Two frame rates show that the timing follows game time and not the number of frames: 0.8
    // seconds is about 48 frames at the first step and 16 at the second.
    for (const double step : {1.0 / 60.0, 1.0 / 20.0}) {
        SCOPED_TRACE(step);
        HotObject& hot = PlaceHot({0, 0, 2}, 100);
        auto module = MakeModule();
        module->Activate();
        std::vector<float> coolTimes;
        module->Blaster()->OnDoDamage.Subscribe(this, [&coolTimes, &hot](Vector3) {
            // The event can be raised without any cooling, while the delay is still running.
            // Comparing the change count with the times recorded so far keeps just the raises by
            // which the heat has really changed.
            if (hot.changes > static_cast<int>(coolTimes.size())) {
                coolTimes.push_back(Engine::Time::GameTime());
            }
        });
        module->DoAttackStage(WeaponEvent::StartAttack, Aim(hot));
        EXPECT_TRUE(module->Blaster()->Active());
        // The crate stands at height 0, so the module aims 0.2 above the target's position.
        EXPECT_EQ(module->Blaster()->EndPoint()->Position(), Vector3(0, 0.2f, 2))
            << "the end jumps to the target";
        const float started = Engine::Time::GameTime();

        Attack(*module, Aim(hot), static_cast<int>(0.8 / step), step);
        EXPECT_EQ(hot.changes, 0) << "the stream has not reached its end yet";
        Attack(*module, Aim(hot), static_cast<int>(2.5 / step), step);
        // The handler refers to locals of this loop pass, so it is removed before they go out of
        // scope and before the blaster returns to the pool.
        module->Blaster()->OnDoDamage.UnsubscribeAll(this);
        ASSERT_GE(coolTimes.size(), 4u);
        EXPECT_GT(coolTimes.front() - started, 0.85f);
        for (size_t i = 1; i < coolTimes.size(); ++i) {
            EXPECT_GE(coolTimes[i] - coolTimes[i - 1], 0.5f - 1e-4f);
            // Cooling happens on a frame, so a delay of 0.5 can overrun by up to one step: gaps of
            // up to about 0.517 at 60 frames a second and 0.55 at 20. The 1e-4 absorbs float
            // rounding.
            EXPECT_LT(coolTimes[i] - coolTimes[i - 1], 0.5f + static_cast<float>(step) + 1e-4f);
        }
        // The clamp at 0 cannot distort this. With the first cooling after 0.85 seconds and gaps
        // of at least 0.5, at most five fit into about 3.3 seconds, and 5 * 20 is exactly 100.
        EXPECT_FLOAT_EQ(hot.heat, 100 - 20 * static_cast<float>(hot.changes));

        module->DoAttackStage(WeaponEvent::StopAttack, Aim(hot));
        EXPECT_FALSE(module->Blaster()->Active());
        module->Deactivate();
        // Takes this pass's crate out of the registry, so the next pass does not start with a
        // second hot object on the same spot.
        MainProject::InGameContext::Current->FlammableController->RemoveFlammable(&hot);
    }
}

TEST_F(WeaponModuleExtinguisherLiquidTest, ACoolingStepTakesHeatAroundTheEndOfTheStream) {
    settings.DamageRadius = 1;
    auto module = MakeModule();
    module->Activate();
    HotObject& inside = PlaceHot({0, 0, 1}, 30);
    HotObject& edge = PlaceHot({1, 0, 0}, 30);
    HotObject& outside = PlaceHot({1.01f, 0, 0}, 30);
    HotObject& cold = PlaceHot({0, 0, 0.5f}, 0);
    // The raised position is the centre of the cooling, so no attack or frame is needed. With a
    // radius of 1, the objects at distance 1 drop from 30 to 10 and the one at 1.01 keeps its
    // heat.
    module->Blaster()->OnDoDamage.Raise({0, 0, 0});
    EXPECT_FLOAT_EQ(inside.heat, 10);
    EXPECT_FLOAT_EQ(edge.heat, 10) << "the radius is included";
    EXPECT_FLOAT_EQ(outside.heat, 30);
    EXPECT_EQ(cold.changes, 0);
    // No frame runs between the two raises, so game time has not moved and the delay blocks the
    // second one.
    module->Blaster()->OnDoDamage.Raise({0, 0, 0});
    EXPECT_FLOAT_EQ(inside.heat, 10) << "not again within the delay";
    module->Deactivate();
}

TEST_F(WeaponModuleExtinguisherLiquidTest, PhysicDetectionCoolsPerColliderIntoABufferOf32) {
    settings.UsePhysicDetection = true;
    settings.DamageRadius = 3;
    HotObject& twice = PlaceHot({0, 0, 0}, 100);
    twice.GetObject().AddComponent<Engine::SphereCollider>();
    twice.GetObject().AddComponent<Engine::BoxCollider>();
    HotObject& unregistered = PlaceHot({1, 0, 0}, 100);
    // Removed from the registry but still in the scene with a collider, so a drop in its heat can
    // come from the physics query alone.
    MainProject::InGameContext::Current->FlammableController->RemoveFlammable(&unregistered);
    unregistered.GetObject().AddComponent<Engine::SphereCollider>();
    Step();
    auto module = MakeModule();
    module->Activate();
    module->Blaster()->OnDoDamage.Raise({0, 0, 0});
    // The sphere and the box are two hits on the same object: 100 - 2 * 20 = 60.
    EXPECT_FLOAT_EQ(twice.heat, 60) << "one cooling per collider";
    EXPECT_FLOAT_EQ(unregistered.heat, 80) << "found by physics, not by the registry";

    // More colliders than the buffer holds: only 32 are cooled in one step.
    std::vector<HotObject*> crowd;
    for (int i = 0; i < 40; ++i) {
        // The crowd spans x from 0 to 1.95 at height 5, so all 40 lie within 1 of the later centre
        // (1, 5, 0), well inside the radius of 3. The two earlier objects are at height 0, five
        // units below that centre.
        HotObject& hot = PlaceHot({0.05f * static_cast<float>(i), 5, 0}, 100);
        hot.GetObject().AddComponent<Engine::SphereCollider>();
        crowd.push_back(&hot);
    }
    // These frames also let the cooling delay from the first raise run out; without them the
    // second raise would cool nothing.
    Step(60);
    module->Blaster()->OnDoDamage.Raise({1, 5, 0});
    int cooled = 0;
    for (const HotObject* hot : crowd) {
        // One collider per object means one change per hit, so the sum is the number of buffer
        // entries that were used.
        cooled += hot->changes;
    }
    EXPECT_EQ(cooled, WeaponModuleExtinguisherLiquid::COUNT_OF_PHYSIC_HITS);
    module->Deactivate();
}

TEST_F(WeaponModuleExtinguisherLiquidTest, AFarJumpRestartsTheStreamAndAWallStopsTheGoal) {
    settings.EndPointLerpSpeed = 1000;  // the end sits on its goal every frame
    HotObject& hot = PlaceHot({0, 0, 6}, 100);
    auto module = MakeModule();
    module->Activate();
    ExtinguisherJetBlaster& blaster = *module->Blaster();
    module->DoAttackStage(WeaponEvent::StartAttack, Aim(hot));
    // At the default step, 70 frames are about 1.17 seconds, enough for the stream to reach its
    // end; the assertion on EndIsFilled below depends on that.
    Attack(*module, Aim(hot), 70);
    Jet* first = blaster.ActiveJet();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->EndIsFilled());
    EXPECT_LT(Vector3::Distance(blaster.EndPoint()->Position(), {0, 0.2f, 6}), 0.9f)
        << "it sways around the aim";

    // The goal moves 6 units between two frames. One more frame must then replace the active jet
    // and let the old one shrink away, instead of dragging a filled stream across the gap.
    hot.GetTransform().SetPosition({0, 0, 12});
    Attack(*module, Aim(hot), 1);
    EXPECT_NE(blaster.ActiveJet(), first) << "restarted";
    EXPECT_EQ(first->CurrentState(), Jet::State::GrowDown);
    EXPECT_LT(Vector3::Distance(blaster.EndPoint()->Position(), {0, 0.2f, 12}), 0.9f) << "the end jumped";

    // The correction applies to the second module, which is built after this change. The first is
    // not updated again and stays active until the end.
    settings.UsePhysicsCorrection = true;
    auto corrected = MakeModule();
    corrected->Activate();
    Engine::SceneObject& wall = Make("Wall");
    wall.GetTransform().SetPosition({0, 0, 4});
    // The wall is centred at z = 4 and 0.2 thick, so its near face is at 4 - 0.1 = 3.9. The target
    // at z = 12 is behind it.
    wall.GetTransform().SetLocalScale({10, 10, 0.2f});
    wall.AddComponent<Engine::BoxCollider>();
    Step();
    corrected->DoAttackStage(WeaponEvent::StartAttack, Aim(hot));
    Attack(*corrected, Aim(hot), 3);
    const Vector3 endOnWall = corrected->Blaster()->EndPoint()->Position();
    // Without the correction the end would be near z = 12. The bounds allow 0.5 of sway on either
    // side of 3.9, with 1e-3 for rounding.
    EXPECT_LT(endOnWall.z, 3.9f + 0.5f + 1e-3f) << "the goal stops at the wall, give or take the sway";
    EXPECT_GT(endOnWall.z, 3.9f - 0.5f - 1e-3f);
    corrected->Deactivate();
    module->Deactivate();
}

}  // namespace
}  // namespace ExtinguisherTesting
