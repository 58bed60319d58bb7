/*
 * Feeds weapon stages by hand to the modules for the model, muzzle flash, animation, speed and
 * sound, then checks what each one leaves on the unit. The fixture writes small assets, loads them
 * and builds a unit whose hand and back anchors the model module hangs its visual on. A muzzle
 * flash is built with a pointer to the model module and gets its effect when that model is shown,
 * so it must be built before the model is activated. Stages go to each module separately, because
 * no real weapon passes them on here. The sound tests extend the fixture with a receiver that the
 * owner hands out.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "frame/values/TokenBool.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "support/FakeLocomotion.h"
#include "support/FakeWeapon.h"
#include "tests/frame/sound/SoundTestSupport.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/IHierarchyTransformOwner.h"
#include "units/animation/AnimationAttackIdConfig.h"
#include "units/animation/IUnitAnimatorController.h"
#include "units/health/IHealth.h"
#include "units/movement/UnitFaceController.h"
#include "units/weapons/IDamageModule.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/modules/WeaponModuleAnimation.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlash.h"
#include "units/weapons/modules/WeaponModuleMuzzleFlashWithPlaneCollision.h"
#include "units/weapons/modules/WeaponModuleSimpleVisual.h"
#include "units/weapons/modules/WeaponModuleSound.h"
#include "units/weapons/modules/WeaponModuleSpeedChange.h"
#include "units/weapons/owner/IWeaponController.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using MainProject::UnitPart::HierarchyTransformIdConfig;
using MainProject::WeaponPart::WeaponEvent;
using MainProject::WeaponPart::WeaponModuleAnimation;
using MainProject::WeaponPart::WeaponModuleMuzzleFlash;
using MainProject::WeaponPart::WeaponModuleMuzzleFlashWithPlaneCollision;
using MainProject::WeaponPart::WeaponModuleSimpleVisual;
using MainProject::WeaponPart::WeaponModuleSound;
using MainProject::WeaponPart::WeaponModuleSpeedChange;
using MainProject::WeaponPart::WeaponTargetData;

/// The unit as its weapons see it; only the sound receiver is ever asked for here.
using FakeOwner = Testing::FakeWeaponOwner;
using FakeWeapon = Testing::FakeWeapon;

// Gives out whatever animator the test puts in. The animation test keeps that animator on another
// object, so the module can reach it only through this interface and not by searching the owner's
// object.
class FakeAnimatorController : public Engine::Component,
                               public MainProject::UnitPart::IUnitAnimatorController {
public:
    Engine::Animator* Animator() const override { return animator; }
    Engine::Animator* animator = nullptr;
};

// An anchor table the tests can edit: erasing an entry is how a test makes an anchor go missing.
class FakeAnchors : public Engine::Component, public MainProject::UnitPart::IHierarchyTransformOwner {
public:
    Engine::Transform* GetHierarchyTransform(const HierarchyTransformIdConfig* key) const override {
        // A lookup by `find` adds no entry for an unknown key, and an unknown or null key simply
        // gives null.
        const auto found = anchors.find(key);
        return found != anchors.end() ? found->second : nullptr;
    }
    // Keys are matched by address, so only the fixture's own `handId` and `backId` objects hit,
    // not another config with equal contents.
    std::map<const HierarchyTransformIdConfig*, Engine::Transform*> anchors;
};

// A health that never changes; the one thing a test varies is whether hits on it show effects,
// which decides if the hit sound plays.
class FakeHealth : public Engine::Component, public virtual MainProject::UnitPart::IHealth {
public:
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return 100; }
    void DoChange(MainProject::UnitPart::HealthChangeRequest&) override {}
    MainProject::UnitPart::HealthChangeEventHandler& OnChange() override { return onChange; }
    bool ShowEffectsOnHit() const override { return showEffects; }
    const Engine::Template* CustomParticles() const override { return nullptr; }
    Vector3 CustomParticlesRotation() const override { return {}; }
    SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    bool showEffects = true;

private:
    MainProject::UnitPart::HealthChangeEventHandler onChange;
};

// Lets a test raise the damage event itself, so the hit sound can be checked without a weapon that
// strikes anything.
class FakeDamage : public MainProject::WeaponPart::IDamageModule {
public:
    MainProject::WeaponPart::DoDamageEvent& OnDoDamage() override { return onDoDamage; }
    MainProject::WeaponPart::DoDamageEvent onDoDamage;
};

/// Counts the switches of a pooled effect, which the pool reuses last in, first out.
class EnableCounter : public Engine::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
    // No fields are offered to the visitor, so a template can't set the counters and they start at
    // zero on each new object.
    template <class V>
    void VisitFields(V&) {}
};

// The Spray template names this component by its type string, so the type has to be registered
// before that template is loaded.
TOWNHOLD_COMPONENT(EnableCounter);

// Builds the tree Unit, Visual, then Hand and Back side by side. The owner sits on the unit and
// the anchors one level below it.
class WeaponModulesTest : public SoundTesting::SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        content.Write("weapons/Sword", R"({"type": "Template", "root": {"name": "Sword", "children": [
            {"name": "Blade", "position": [0, 0.5, 0]}]}})");
        // With `PlayOnAwake` off, only the module can start the trail. At 50 particles a second
        // living 0.5 seconds, about 25 are alive at full flow, and they outlast the end of
        // emission by up to half a second.
        content.Write("weapons/Trail", R"({"type": "Template", "root": {"name": "Trail", "components": [
            {"type": "ParticleSystem", "PlayOnAwake": false, "RateOverTime": 50, "StartLifetime": 0.5}]}})");
        // Also silent until played. The `EnableCounter` beside the particle system lets a test
        // tell a reused effect from a newly made one.
        content.Write("weapons/Spray", R"({"type": "Template", "root": {"name": "Spray", "components": [
            {"type": "ParticleSystem", "PlayOnAwake": false, "StartSpeed": 6, "ConeAngle": 10,
             "RateOverTime": 60, "StartLifetime": 2},
            {"type": "EnableCounter"}]}})");
        // The single Idle state has no transitions, so nothing here uses up a trigger: it stays
        // set until a test or the module resets it.
        content.Write("weapons/Animator", R"({"type": "AnimatorController",
            "parameters": [{"name": "Attack", "kind": "Trigger"}, {"name": "ResetAttack", "kind": "Trigger"},
                           {"name": "AttackId", "kind": "Int"}, {"name": "AttackLoop", "kind": "Bool"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})");
        sword = Engine::AssetDatabase::Load<Engine::Template>("weapons/Sword");
        trail.asset = Engine::AssetDatabase::Load<Engine::Template>("weapons/Trail");
        spray.asset = Engine::AssetDatabase::Load<Engine::Template>("weapons/Spray");
        animatorController = Engine::AssetDatabase::Load<Engine::AnimatorController>("weapons/Animator");
        // A failed load stops here, and a fatal failure in `SetUp` also keeps the test body from
        // running on null assets.
        ASSERT_TRUE(sword && trail && spray && animatorController);

        unit = &Make("Unit");
        owner = &unit->AddComponent<FakeOwner>();
        SceneObject& visual = Make("Visual", unit);
        anchors = &visual.AddComponent<FakeAnchors>();
        hand = &Make("Hand", &visual);
        // The height of 1 matters to the plane test, where the spray has to fall from the hand to
        // the unit's feet.
        hand->GetTransform().SetLocalPosition({0.4f, 1, 0});
        back = &Make("Back", &visual);
        back->GetTransform().SetLocalPosition({0, 1.2f, -0.2f});
        anchors->anchors = {{&handId, &hand->GetTransform()}, {&backId, &back->GetTransform()}};
    }

    // The attack pose has an offset and a turn while the idle pose has none, so a test can tell
    // from the local position alone whether the attack offset was dropped on the way back.
    WeaponModuleSimpleVisual::Data VisualData() const {
        WeaponModuleSimpleVisual::Data data;
        data.AttackTransformId = &handId;
        data.AttackPOffset = {0, 0.1f, 0};
        data.AttackROffset = {0, 90, 0};
        data.IdleTransformId = &backId;
        data.VisualTemplate = sword;
        data.TrailTemplate = trail;
        data.TrailPositionOffset = {0, 0.8f, 0};
        return data;
    }

    // The effect sits 0.3 ahead of the model's origin. The rotation offset is left at its default;
    // the test that needs one sets it on the returned copy.
    WeaponModuleMuzzleFlash::Data FlashData(WeaponModuleMuzzleFlash::PlayType play) const {
        WeaponModuleMuzzleFlash::Data data;
        data.MuzzleFlashTemplate = spray;
        data.MuzzleFlashPOffset = {0, 0, 0.3f};
        data.PlayType = play;
        return data;
    }

    // Passes the stages in the order given, each without a target. A model and a flash that should
    // both see a stage need a call each.
    static void Send(MainProject::WeaponPart::IWeaponModule& module,
                     std::initializer_list<WeaponEvent> stages) {
        for (WeaponEvent stage : stages) {
            module.DoAttackStage(stage, std::nullopt);
        }
    }

    const Engine::Template* sword = nullptr;
    Engine::TemplateRef<Engine::ParticleSystem> trail;
    Engine::TemplateRef<Engine::ParticleSystem> spray;
    const Engine::AnimatorController* animatorController = nullptr;
    HierarchyTransformIdConfig handId;
    HierarchyTransformIdConfig backId;
    SceneObject* unit = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* back = nullptr;
    FakeOwner* owner = nullptr;
    FakeAnchors* anchors = nullptr;
    FakeWeapon weapon;
};

// Runs one attack of two shots through each animation type. The second shot shows whether the
// state left by the first is cleared when a new shot starts.
TEST_F(WeaponModulesTest, AnimationStartsAndStopsByAttackOrShotInTriggerOrLoopForm) {
    using Type = WeaponModuleAnimation::AnimationType;
    struct Case {
        Type type;
        // Parameters after each stage of one attack of two shots: "A" the Attack trigger newly set
        // (the state machine takes it at once here), "R" ResetAttack pending, "L" AttackLoop on.
        std::vector<std::string> trace;
    };
    // In the `TriggerOnShot` row, `StartShot` gives "A", `EndShot` leaves "R", and the next
    // `StartShot` gives "A" alone, so starting a shot also withdraws the pending reset. After
    // `StopAttack` the reset is still pending. `LoopOnShot` holds "L" only between a shot's start
    // and its end.
    const Case cases[] = {
        {Type::TriggerOnAttack, {"A", "", "", "", "", "R"}},
        {Type::TriggerOnShot, {"", "A", "R", "A", "R", "R"}},
        {Type::LoopOnAttack, {"L", "L", "L", "L", "L", ""}},
        {Type::LoopOnShot, {"", "L", "", "L", "", ""}},
    };
    MainProject::UnitPart::AnimationAttackIdConfig attackId;
    attackId.AttackId = 7;
    for (const Case& c : cases) {
        // A new body and rig for each case keep a trigger or loop flag left by one type from
        // showing up in the trace of the next.
        SceneObject& body = Make("Body");
        auto& animator = body.AddComponent<Engine::Animator>();
        animator.Controller = animatorController;
        SceneObject& rig = Make("Rig");
        rig.AddComponent<FakeAnimatorController>().animator = &animator;
        rig.AddComponent<FakeOwner>();
        auto& face = rig.AddComponent<MainProject::UnitPart::UnitFaceController>();
        WeaponModuleAnimation module(*rig.GetComponent<FakeOwner>(), weapon,
                                     {&attackId, c.type, WeaponModuleAnimation::AimIKType::WhenAttack});
        // Six stages, one for each entry of a case's trace; both vectors are compared whole, so a
        // missing or extra entry fails too.
        const WeaponEvent stages[] = {WeaponEvent::StartAttack, WeaponEvent::StartShot,
                                      WeaponEvent::EndShot,     WeaponEvent::StartShot,
                                      WeaponEvent::EndShot,     WeaponEvent::StopAttack};
        std::vector<std::string> trace;
        std::vector<bool> aim;
        for (WeaponEvent stage : stages) {
            module.DoAttackStage(stage, std::nullopt);
            std::string state;
            if (animator.GetBool(WeaponModuleAnimation::ATTACK)) {
                state += "A";
                // Stands in for the transition that would use up the trigger. Left set, it could
                // show as "A" in later stages and hide whether the module had set it again.
                animator.ResetTrigger(WeaponModuleAnimation::ATTACK);
            }
            // `ResetAttack` is read but not cleared, so the trace shows how long the module itself
            // leaves it pending.
            state += animator.GetBool(WeaponModuleAnimation::RESET_ATTACK) ? "R" : "";
            state += animator.GetBool(WeaponModuleAnimation::ATTACK_LOOP) ? "L" : "";
            trace.push_back(state);
            aim.push_back(face.EnableAimIK);
        }
        EXPECT_EQ(trace, c.trace) << static_cast<int>(c.type);
        EXPECT_EQ(animator.GetInt(WeaponModuleAnimation::ATTACK_ID), 7);
        // With `WhenAttack`, aiming stays on from `StartAttack` through the pause between the
        // shots and ends at `StopAttack`, whichever animation type is used.
        EXPECT_EQ(aim, (std::vector<bool>{true, true, true, true, true, false})) << static_cast<int>(c.type);
    }
    EXPECT_TRUE(Errors().empty());
}

// A model module with no template must stay usable: it takes its stages quietly, and the flash
// that depends on it stays empty as well.
TEST_F(WeaponModulesTest, AModelWithoutTemplateShowsNothingSoItsMuzzleFlashNeverGetsAnEffect) {
    WeaponModuleSimpleVisual::Data data = VisualData();
    // Only the model's template is removed. The trail template stays set, which proves that no
    // trail is made without a model to carry it.
    data.VisualTemplate = nullptr;
    WeaponModuleSimpleVisual model(*owner, weapon, data);
    WeaponModuleMuzzleFlash flash(*owner, weapon, FlashData(WeaponModuleMuzzleFlash::PlayType::OnDamage),
                                  &model);
    int raised = 0;
    // Subscribed before activation, since that is when the model is announced; a later subscriber
    // would count zero even if the event had been raised.
    model.OnAddVisual().Subscribe(this, [&raised](SceneObject*) { ++raised; });

    model.Activate();
    flash.Activate();
    Send(model, {WeaponEvent::TakeOn, WeaponEvent::StartDamage, WeaponEvent::DoDamage});
    Send(flash, {WeaponEvent::TakeOn, WeaponEvent::DoDamage});

    EXPECT_EQ(raised, 0);
    EXPECT_EQ(model.CreatedVisual(), nullptr);
    EXPECT_EQ(model.TrailParticle(), nullptr);
    EXPECT_EQ(flash.MuzzleFlash(), nullptr);
    // Child counts can't be negative, so a sum of zero means that neither anchor received an
    // object.
    EXPECT_EQ(hand->GetTransform().ChildCount() + back->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(Errors().empty());
}

// The model is needed at the back while idle and in the hand from `TakeOn` to `TakeOff`. It is
// hidden only in the phase whose anchor is missing, and comes back when the next phase has one.
TEST_F(WeaponModulesTest, AMissingAnchorHidesTheModelWhileItWouldHoldIt) {
    struct Case {
        const char* name;
        bool withHand;
        bool withBack;
    };
    // For "no hand" the model is visible, hidden, then visible again after `Activate`, `TakeOn`
    // and `TakeOff`; for "no back" it is hidden, visible, hidden.
    const Case cases[] = {{"no hand", false, true}, {"no back", true, false}, {"both", true, true}};
    for (const Case& c : cases) {
        anchors->anchors.clear();
        if (c.withHand) {
            anchors->anchors[&handId] = &hand->GetTransform();
        }
        if (c.withBack) {
            anchors->anchors[&backId] = &back->GetTransform();
        }
        // The table is changed before the module is built, so the case holds whether anchors are
        // looked up in the constructor or later.
        WeaponModuleSimpleVisual model(*owner, weapon, VisualData());
        model.Activate();
        SceneObject* created = model.CreatedVisual();
        // The model is created even when its anchor is missing; it is only switched off. The
        // assert guards the uses of `created` below.
        ASSERT_NE(created, nullptr) << c.name;
        EXPECT_EQ(created->IsActiveSelf(), c.withBack) << c.name;

        Send(model, {WeaponEvent::TakeOn});
        EXPECT_EQ(created->IsActiveSelf(), c.withHand) << c.name;
        if (c.withHand) {
            EXPECT_EQ(created->GetTransform().Parent(), &hand->GetTransform()) << c.name;
            EXPECT_EQ(created->GetTransform().LocalPosition(), (Vector3{0, 0.1f, 0})) << c.name;
            EXPECT_EQ(created->GetTransform().LocalEulerAngles(), (Vector3{0, 90, 0})) << c.name;
        }
        Send(model, {WeaponEvent::TakeOff});
        EXPECT_EQ(created->IsActiveSelf(), c.withBack) << c.name;
        if (c.withBack) {
            EXPECT_EQ(created->GetTransform().Parent(), &back->GetTransform()) << c.name;
            // Back at the idle anchor, the 0.1 lift of the attack pose must be gone.
            EXPECT_EQ(created->GetTransform().LocalPosition(), Vector3{}) << c.name;
        }
        model.Deactivate();
    }
    EXPECT_TRUE(Errors().empty());
}

// Follows one model and its trail through a full use, two deactivations and a new activation. The
// model is kept by the module, while the trail is borrowed from the pool and returned.
TEST_F(WeaponModulesTest, AfterDeactivationTheModelStaysAtItsIdleAnchorAndTheTrailGoesBack) {
    WeaponModuleSimpleVisual model(*owner, weapon, VisualData());
    std::vector<SceneObject*> raised;
    model.OnAddVisual().Subscribe(this, [&raised](SceneObject* shown) { raised.push_back(shown); });
    model.Activate();
    SceneObject* created = model.CreatedVisual();
    // This local hides the fixture's `trail`, which is the template reference; below, the name
    // means the live particle system.
    Engine::ParticleSystem* trail = model.TrailParticle();
    ASSERT_NE(created, nullptr);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(raised, std::vector<SceneObject*>{created});
    EXPECT_EQ(trail->GetTransform().Parent(), &created->GetTransform());
    EXPECT_EQ(trail->GetTransform().LocalPosition(), (Vector3{0, 0.8f, 0}));
    EXPECT_FALSE(trail->IsPlaying()) << "the trail waits for the damage window";

    Send(model, {WeaponEvent::TakeOn, WeaponEvent::StartDamage});
    // Particles appear only as simulated time passes, so a few steps must run before the count can
    // be above zero.
    Step(3);
    EXPECT_TRUE(trail->IsEmitting());
    EXPECT_GT(trail->ParticleCount(), 0);
    Send(model, {WeaponEvent::StopDamage});
    // Stopping ends emission but doesn't clear the effect, so a swing's trail fades out instead of
    // vanishing.
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_GT(trail->ParticleCount(), 0) << "live particles run out";
    Send(model, {WeaponEvent::TakeOff});

    model.Deactivate();
    model.Deactivate();  // the owner deactivates twice: the trail must not go back twice
    EXPECT_EQ(model.CreatedVisual(), created);
    EXPECT_TRUE(created->IsActiveSelf());
    EXPECT_EQ(created->GetTransform().Parent(), &back->GetTransform());
    EXPECT_EQ(model.TrailParticle(), nullptr);
    EXPECT_FALSE(trail->GetObject().IsActiveSelf());
    // The returned trail is detached from the model too, so it no longer follows the model or
    // depends on its lifetime.
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr);

    model.Activate();
    EXPECT_EQ(model.CreatedVisual(), created) << "one model per weapon object";
    EXPECT_EQ(model.TrailParticle(), trail) << "the trail came back from the pool";
    // The second activation announces the same model again. Listeners such as the muzzle flash
    // rely on this to fetch a new effect.
    EXPECT_EQ(raised, (std::vector<SceneObject*>{created, created}));
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The flash gets no `Activate` call here: activating the model is enough to give it an effect, and
// activating it again replaces that effect.
TEST_F(WeaponModulesTest, EachActivationSwapsTheMuzzleEffectUnderTheSameModel) {
    WeaponModuleSimpleVisual model(*owner, weapon, VisualData());
    WeaponModuleMuzzleFlash flash(*owner, weapon, FlashData(WeaponModuleMuzzleFlash::PlayType::OnDamage),
                                  &model);
    model.Activate();
    Engine::ParticleSystem* first = flash.MuzzleFlash();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &model.CreatedVisual()->GetTransform());
    EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{0, 0, 0.3f}));
    EXPECT_FALSE(first->IsPlaying());

    Send(flash, {WeaponEvent::TakeOn});
    EXPECT_FALSE(first->IsPlaying()) << "an OnDamage flash waits for the blow";
    Send(flash, {WeaponEvent::DoDamage});
    EXPECT_TRUE(first->IsPlaying());

    model.Deactivate();
    EXPECT_EQ(flash.MuzzleFlash(), first) << "kept while the weapon is inactive";
    model.Activate();
    Engine::ParticleSystem* second = flash.MuzzleFlash();
    ASSERT_NE(second, nullptr);
    // The pool hands out the last returned object first, so `second` is the old effect again:
    // enabled once, disabled on return, enabled a second time. Taking the new effect before
    // returning the old one would give a different object, and these counts would not come out.
    const auto* counter = second->GetObject().GetComponent<EnableCounter>();
    EXPECT_EQ(counter->disables, 1) << "the old effect went back to the pool";
    EXPECT_EQ(counter->enables, 2) << "and the new one came from it";
    EXPECT_EQ(second->GetTransform().Parent(), &model.CreatedVisual()->GetTransform());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Here `TakeOn` and `TakeOff` start and stop the effect, and `DoDamage`, which starts an
// `OnDamage` flash, does nothing.
TEST_F(WeaponModulesTest, AWhenAttackFlashPlaysFromTakeOnToTakeOffAndItsRotationApplies) {
    WeaponModuleSimpleVisual model(*owner, weapon, VisualData());
    WeaponModuleMuzzleFlash::Data data = FlashData(WeaponModuleMuzzleFlash::PlayType::WhenAttack);
    data.MuzzleFlashROffset = {0, 180, 0};
    WeaponModuleMuzzleFlash flash(*owner, weapon, data, &model);
    model.Activate();
    Engine::ParticleSystem* effect = flash.MuzzleFlash();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().LocalEulerAngles(), (Vector3{0, 180, 0}));

    Send(flash, {WeaponEvent::DoDamage});
    EXPECT_FALSE(effect->IsPlaying());
    Send(flash, {WeaponEvent::TakeOn});
    EXPECT_TRUE(effect->IsEmitting());
    Step(5);
    Send(flash, {WeaponEvent::TakeOff});
    EXPECT_FALSE(effect->IsEmitting());
    // As with the trail, stopping leaves the live particles to finish their own lifetime.
    EXPECT_GT(effect->ParticleCount(), 0);
}

TEST_F(WeaponModulesTest, TheExtinguisherSprayLandsOnThePlaneThroughTheUnitsFeet) {
    WeaponModuleSimpleVisual::Data visual = VisualData();
    visual.AttackROffset = {90, 0, 0};  // the nozzle points at the ground
    WeaponModuleSimpleVisual model(*owner, weapon, visual);
    WeaponModuleMuzzleFlashWithPlaneCollision::DataWithPlaneCollision data;
    // Copies only the base part of the settings; the fields that the plane version adds keep their
    // defaults.
    static_cast<WeaponModuleMuzzleFlash::Data&>(data) =
        FlashData(WeaponModuleMuzzleFlash::PlayType::WhenAttack);
    WeaponModuleMuzzleFlashWithPlaneCollision flash(*owner, weapon, data, &model);
    model.Activate();
    Engine::ParticleSystem* effect = flash.MuzzleFlash();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->Collision.Enabled);
    EXPECT_EQ(effect->Collision.Type, Engine::ParticleSystem::CollisionType::Planes);
    EXPECT_EQ(effect->Collision.Mode, Engine::ParticleSystem::CollisionMode::Collision3D);
    // The plane is the unit's own transform and not a copy, so the ground level follows the unit.
    EXPECT_EQ(effect->GetCollisionPlane(0), &unit->GetTransform());

    // The model moves to the hand first, which turns the nozzle down. The effect then starts 0.8
    // above the feet: hand 1, plus offset 0.1, minus the 0.3 that now points down. At speed 6 that
    // takes about 0.13 seconds, well within the lifetime of 2.
    Send(model, {WeaponEvent::TakeOn});
    Send(flash, {WeaponEvent::TakeOn});
    Step(60);
    // Without a minimum count the loop below would pass on an empty set of particles.
    ASSERT_GT(effect->ParticleCount(), 10);
    int bounced = 0;
    for (const auto& particle : effect->Particles()) {
        EXPECT_GE(particle.position.y, -0.0001f);
        // The cone is 10 degrees wide around straight down, so each particle starts out falling
        // and an upward velocity can only come from a bounce.
        bounced += particle.velocity.y > 0 ? 1 : 0;
    }
    EXPECT_GT(bounced, 0) << "the spray reached the ground";
    EXPECT_TRUE(Errors().empty());
}

// The factors act as votes on shared modifiers: added when a stage starts, withdrawn when it ends,
// and multiplied together while they overlap.
TEST_F(WeaponModulesTest, SpeedFactorsVoteFromStartToStopAndOneVotesNothing) {
    auto& mover = unit->AddComponent<Testing::FakeLocomotionComponent>();
    auto& face = unit->AddComponent<MainProject::UnitPart::UnitFaceController>();
    {
        WeaponModuleSpeedChange neutral(*owner, weapon, {});
        Send(neutral, {WeaponEvent::StartAttack, WeaponEvent::StartShot, WeaponEvent::EndShot,
                       WeaponEvent::StopAttack});
        // The neutral module doesn't even ask the mover for its modifiers, so it can't leave a
        // vote behind for the module tested next.
        EXPECT_EQ(mover.speedModifierReads, 0);
    }
    WeaponModuleSpeedChange module(*owner, weapon, {0.5f, 0.25f, 0.8f});
    std::vector<float> speed;
    std::vector<float> turn;
    for (WeaponEvent stage :
         {WeaponEvent::StartAttack, WeaponEvent::StartShot, WeaponEvent::EndShot, WeaponEvent::StopAttack}) {
        module.DoAttackStage(stage, std::nullopt);
        speed.push_back(mover.speedModifiers.Value());
        turn.push_back(face.RotationSpeedModifiers.Value());
    }
    // `StartAttack` gives 0.5, `StartShot` multiplies it by 0.8 to 0.4, `EndShot` takes that vote
    // back to 0.5 and `StopAttack` restores 1. The turn factor of 0.25 isn't affected by shots.
    EXPECT_EQ(speed, (std::vector<float>{0.5f, 0.5f * 0.8f, 0.5f, 1}));
    EXPECT_EQ(turn, (std::vector<float>{0.25f, 0.25f, 0.25f, 1}));
}

class WeaponSoundTest : public WeaponModulesTest {
protected:
    void SetUp() override {
        WeaponModulesTest::SetUp();
        receiver = &unit->AddComponent<SoundPart::SoundEventReceiver>();
        // The module gets its receiver from the owner, so the same object must be set here for the
        // tests to see what it plays.
        owner->receiver = receiver;
    }

    /// Active until stopped.
    SoundPart::SoundEventConfig& Looping() {
        return Event({SoundTesting::Set(SoundTesting::PlayType::Default, SoundTesting::OrderType::Loop,
                                        {Clip(1.0f)})});
    }

    SoundPart::SoundEventReceiver* receiver = nullptr;
};

// Each module has a single sound set, so the stages of the other kind can't be what starts or
// stops it. The null damage module means there is no hit event to listen to.
TEST_F(WeaponSoundTest, AttackAndShotSoundsFollowTheirStagesOnceActivated) {
    SoundPart::SoundEventConfig& attack = Looping();
    SoundPart::SoundEventConfig& shot = Looping();
    WeaponModuleSound::Data data;
    data.attackSound = &attack;
    WeaponModuleSound attackOnly(*owner, weapon, data, nullptr);
    EXPECT_TRUE(data.HasAny());
    EXPECT_FALSE(WeaponModuleSound::Data{}.HasAny());

    Send(attackOnly, {WeaponEvent::StartAttack});
    EXPECT_FALSE(receiver->IsPlay(&attack)) << "no receiver before the first activation";
    attackOnly.Activate();
    Send(attackOnly, {WeaponEvent::StartAttack});
    EXPECT_TRUE(receiver->IsPlay(&attack));
    Send(attackOnly, {WeaponEvent::StopAttack});
    EXPECT_FALSE(receiver->IsPlay(&attack));

    WeaponModuleSound::Data shotData;
    shotData.shotSound = &shot;
    WeaponModuleSound shotOnly(*owner, weapon, shotData, nullptr);
    shotOnly.Activate();
    Send(shotOnly, {WeaponEvent::StartShot});
    EXPECT_TRUE(receiver->IsPlay(&shot));
    Send(shotOnly, {WeaponEvent::EndShot});
    EXPECT_FALSE(receiver->IsPlay(&shot));
}

// `CustomOnAttack` limits the custom sound to a running attack; without it the sound plays at any
// time. Only the first of the four combinations is silent.
TEST_F(WeaponSoundTest, TheCustomSoundWaitsForAnAttackOnlyWhenAskedTo) {
    struct Case {
        bool customOnAttack;
        bool inAttack;
        bool plays;
    };
    const Case cases[] = {
        {true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    SoundPart::SoundEventConfig& custom = Looping();
    for (const Case& c : cases) {
        WeaponModuleSound::Data data;
        data.CustomOnAttack = c.customOnAttack;
        data.customSound = &custom;
        // A new module for each case starts outside any attack, so the missing `StopAttack` of one
        // case can't leak into the next.
        WeaponModuleSound module(*owner, weapon, data, nullptr);
        module.Activate();
        if (c.inAttack) {
            Send(module, {WeaponEvent::StartAttack});
        }
        Send(module, {WeaponEvent::Custom});
        EXPECT_EQ(receiver->IsPlay(&custom), c.plays) << c.customOnAttack << c.inAttack;
        // The sound loops, so without this stop it would still be playing in the next case and
        // that check would pass for the wrong reason.
        receiver->Stop(&custom);
    }
}

TEST_F(WeaponSoundTest, TheHitSoundPlaysOnlyForTargetsThatShowHitEffects) {
    struct Case {
        const char* name;
        bool hasHealth;
        bool showsEffects;
        bool plays;
    };
    const Case cases[] = {{"shows effects", true, true, true},
                          {"hides effects", true, false, false},
                          {"no health", false, false, false}};
    SoundPart::SoundEventConfig& hit = Looping();
    WeaponModuleSound::Data data;
    data.hitSound = &hit;
    FakeDamage damage;
    // The damage object is declared before the module, so it is destroyed after it and the event
    // outlives its listener.
    WeaponModuleSound module(*owner, weapon, data, &damage);
    module.Activate();
    for (const Case& c : cases) {
        SceneObject& target = Make(c.name);
        if (c.hasHealth) {
            target.AddComponent<FakeHealth>().showEffects = c.showsEffects;
        }
        damage.onDoDamage.Raise(&target, Vector3{});
        EXPECT_EQ(receiver->IsPlay(&hit), c.plays) << c.name;
        // Otherwise the loop started by "shows effects" would still be heard in "hides effects"
        // and fail it.
        receiver->Stop(&hit);
    }
    // A hit may come without a target object; it must be accepted and stay silent, like a target
    // without health.
    damage.onDoDamage.Raise(nullptr, Vector3{});
    EXPECT_FALSE(receiver->IsPlay(&hit));
}

}  // namespace
