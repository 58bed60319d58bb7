/*
 * A unit's death is followed from the fatal damage to the ragdoll's return to the pool. SetUp
 * writes small templates for a unit, its ragdoll and its drops, and the tests pop them, deal
 * damage and step the world. Death is handled inside the DoDamage call, so its results are read
 * without a step, while the ragdoll's lying and sinking need steps. A probe on the unit records
 * the order of events, and the pool's ready count shows whether ragdolls are reused or built anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/pickups/PickableMoneyBlock.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/drops/DropableItem.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/limbs/CrashablePartsControllerBase.h"
#include "units/ragdoll/RagdollObject.h"
#include "units/ragdoll/RagdollSounds.h"
#include "units/ragdoll/UnitRagdollReplacer.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::CrashablePartsControllerBase;
using MainProject::UnitPart::CrashablePartType;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::RagdollObject;
using MainProject::UnitPart::RagdollSounds;
using MainProject::UnitPart::UnitIdProxy;
using MainProject::UnitPart::UnitObject;
using MainProject::UnitPart::UnitRagdollReplacer;

/// Listens last of the unit's components and notes what the death had already done at each step.
class DeathOrderProbe : public Engine::Component {
public:
    // The probe stands at the end of the unit template's component list, which lets its note of
    // the death already see the ragdoll and the drops. Placed earlier, it could run before the
    // components that make them.
    void Awake() override {
        auto* unit = GetObject().GetComponent<UnitObject>();
        unit->OnDead().Subscribe(this,
                                 [this](const UnitIdProxy&, const InGameObjectIdProxy&) { Note("dead"); });
        // Only the loss is noted, so becoming available on a pop adds no step.
        unit->OnChangeIsAvailable().Subscribe(this, [this](const UnitIdProxy&, bool value) {
            if (!value) {
                Note("unavailable");
            }
        });
    }
    // The pool switches a returned unit off, which makes this the last note of a death.
    void OnDisable() override { Note("pooled"); }

    void Note(const std::string& step) {
        const auto* replacer = GetObject().GetComponent<UnitRagdollReplacer>();
        const bool ragdoll = replacer->LastRagdollTransform() != nullptr;
        // Both an item and a money block must be present; one alone leaves the word out. Passing
        // false leaves out inactive objects, so a drop waiting in a pool would not count.
        const bool drops = !Engine::Find::ObjectsOfType<MainProject::UnitPart::DropableItem>(false).empty() &&
                           !Engine::Find::ObjectsOfType<MainProject::PickableMoneyBlock>(false).empty();
        // A death whose ragdoll and drops are already placed gives "dead ragdoll drops"; a missing
        // part simply drops its word, so a failed comparison shows which one came late.
        steps.push_back(step + (ragdoll ? " ragdoll" : "") + (drops ? " drops" : ""));
    }

    // The probe has nothing to read from its template, so the visitor is left untouched.
    template <class V>
    void VisitFields(V&) {}

    std::vector<std::string> steps;
};
// Registration lets the unit template below create the probe by its type name.
TOWNHOLD_COMPONENT(DeathOrderProbe);

class UnitDeathTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The bone names must match the children of the ragdoll template below, and Hips comes
        // before Head, which names it as its parent.
        content.Write("ragdolls/Two", R"({"type": "RagdollDescription", "Layer": "", "Bones": [
            {"Name": "Hips", "Mass": 10, "Shape": 1, "Size": [0.3, 0.2, 0.2]},
            {"Name": "Head", "Parent": "Hips", "Mass": 4, "Shape": 2, "Radius": 0.12, "Joint": 3}]})");
        // Target 3 refers to the child with id 3, so the mesh below the head is what this limb
        // entry controls, not the head bone itself.
        content.Write("templates/Ragdoll", R"({"type": "Template", "root": {"name": "Ragdoll", "components": [
            {"type": "RagdollBuilder", "Description": "ragdolls/Two"},
            {"type": "RagdollObject", "autoDestroyTime": 0.5},
            {"type": "CrashablePartsControllerBase", "infos": [{"PartType": 0, "Target": 3}]}],
            "children": [{"name": "Hips", "position": [0, 1, 0], "children": [
                {"name": "Head", "position": [0, 0.5, 0], "children": [{"name": "HeadMesh", "id": 3}]}]}]}})");
        content.Write("templates/Item", R"({"type": "Template", "root": {"name": "Item", "components": [
            {"type": "DropableItem"}]}})");
        content.Write("templates/Money", R"({"type": "Template", "root": {"name": "Money", "components": [
            {"type": "PickableMoneyBlock"}]}})");
        // The replacer's originalRoot is the child with id 2, so bones are matched below Visual
        // rather than below the unit. A velocity factor of 0 removes the random spread and lets
        // the first test compare velocities exactly.
        content.Write("templates/Unit", R"({"type": "Template", "root": {"name": "Unit", "components": [
            {"type": "Rigidbody", "Mass": 70, "UseGravity": false, "Constraints": 112},
            {"type": "UnitHealth", "defaultMaxHealth": 50},
            {"type": "UnitObject"},
            {"type": "UnitRagdollReplacer", "originalRoot": 2, "ragdollTemplate": "templates/Ragdoll",
             "randomizeVelocityFactor": 0},
            {"type": "SpawnItemOnDeathController", "templateObject": "templates/Item"},
            {"type": "SpawnMoneyOnDeathController", "moneyTemplate": "templates/Money"},
            {"type": "DeathOrderProbe"}],
            "children": [{"name": "Visual", "id": 2, "children": [{"name": "Hips", "position": [0, 1, 0],
                "children": [{"name": "Head", "position": [0, 0.5, 0]}]}]}]}})");
        // The context comes after the content is written, and the pool pointer is borrowed from
        // it, so it is valid only until TearDown resets the context.
        InGameContext::Current = std::make_unique<InGameContext>();
        pool = InGameContext::Current->ObjectsPool;
    }

    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    const Engine::Template* Load(const std::string& path) {
        return Engine::AssetDatabase::Load<Engine::Template>(path);
    }

    // The result of Find is dereferenced unchecked, so the path must exist below the given root.
    static Transform& Bone(SceneObject& root, const char* path) { return *root.GetTransform().Find(path); }

    Testing::ContentFolder content;
    Shared::ObjectsPool* pool = nullptr;
};

TEST_F(UnitDeathTest, ADeathPlacesAPosedRagdollDropsThenEndsTheUnitsPoolLife) {
    SceneObject& unit =
        *pool->Pop(Load("templates/Unit"), Vector3(5, 0, 2), Engine::Quaternion::Euler({0, 90, 0}));
    // A pose of the moment: the hips bent forward, the head turned.
    Bone(unit, "Visual/Hips").SetLocalRotation(Engine::Quaternion::Euler({30, 0, 0}));
    Bone(unit, "Visual/Hips").SetLocalPosition({0, 0.8f, 0.1f});
    Bone(unit, "Visual/Hips/Head").SetLocalRotation(Engine::Quaternion::Euler({0, 45, 0}));
    // This velocity is in world space: the unit is turned by 90 degrees, yet the ragdoll's hips
    // must move at exactly the same (0, 0, 3).
    unit.GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, 3});
    // The handle and its id are taken while the unit lives, to compare with what is left of them
    // after the death.
    const UnitIdProxy handle = unit.GetComponent<UnitObject>()->CurrentUnitProxy();
    const int idBefore = handle.Id();

    // The unit has 50 health, so 80 damage kills it in one blow.
    HealthExtensions::DoDamage(unit.GetComponent<MainProject::UnitPart::UnitHealth>(), 80,
                               InGameObjectIdProxy());

    EXPECT_EQ(unit.GetComponent<DeathOrderProbe>()->steps,
              (std::vector<std::string>{"dead ragdoll drops", "unavailable ragdoll drops",
                                        "pooled ragdoll drops"}));
    EXPECT_FALSE(unit.IsActiveSelf());
    EXPECT_FALSE(handle.HasValue()) << "every handle to the dead unit goes empty";
    // The unit gets a new id on its way back to the pool, so its next life cannot be taken for
    // this one.
    EXPECT_NE(unit.GetComponent<UnitObject>()->ProxyId(), idBefore);

    // The unit is switched off but not destroyed, so its components can still be asked.
    Transform* ragdoll = unit.GetComponent<UnitRagdollReplacer>()->LastRagdollTransform();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(ragdoll->Position(), Vector3(5, 0, 2));
    EXPECT_TRUE(Engine::Quaternion::Angle(ragdoll->Rotation(), Engine::Quaternion::Euler({0, 90, 0})) <
                0.01f);
    // The ragdoll template puts the hips at (0, 1, 0), so this value can only come from the pose
    // at death.
    EXPECT_EQ(Bone(ragdoll->GetObject(), "Hips").LocalPosition(), Vector3(0, 0.8f, 0.1f));
    EXPECT_TRUE(Engine::Quaternion::Angle(Bone(ragdoll->GetObject(), "Hips/Head").LocalRotation(),
                                          Engine::Quaternion::Euler({0, 45, 0})) < 0.01f);
    EXPECT_EQ(Bone(ragdoll->GetObject(), "Hips").GetObject().GetComponent<Engine::Rigidbody>()->Velocity(),
              Vector3(0, 0, 3));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitDeathTest, EachUnitBringsABuiltRagdollToThePoolAndDeathsBuildNoMore) {
    const Engine::Template* unitTemplate = Load("templates/Unit");
    const Engine::Template* ragdollTemplate = Load("templates/Ragdoll");
    SceneObject& first = *pool->Pop(unitTemplate, Vector3(1, 0, 0), Engine::Quaternion::Identity());
    SceneObject& second = *pool->Pop(unitTemplate, Vector3(-1, 0, 0), Engine::Quaternion::Identity());
    // Each unit popped for the first time has put one ragdoll in the pool, before anyone has died.
    EXPECT_EQ(pool->ReadyCount(ragdollTemplate), 2u);
    // Waiting ragdolls are inactive, so the search must include inactive objects to find them.
    const auto built = Engine::Find::ObjectsOfType<RagdollObject>(true);
    ASSERT_EQ(built.size(), 2u);
    for (const RagdollObject* ragdoll : built) {
        EXPECT_FALSE(ragdoll->GetObject().IsActiveSelf());
        // The ragdoll template lists no RagdollSounds, so one at the hips shows that the ragdoll
        // was completed while still in the pool.
        EXPECT_NE(Bone(ragdoll->GetObject(), "Hips").GetObject().GetComponent<RagdollSounds>(), nullptr)
            << "woken while waiting, not when a death takes it";
    }

    for (SceneObject* unit : {&first, &second}) {
        HealthExtensions::DoDamage(unit->GetComponent<MainProject::UnitPart::UnitHealth>(), 80,
                                   InGameObjectIdProxy());
    }
    // Both waiting ragdolls are now in use and the total is still two, so neither death had to
    // build one.
    EXPECT_EQ(pool->ReadyCount(ragdollTemplate), 0u);
    EXPECT_EQ(Engine::Find::ObjectsOfType<RagdollObject>(true).size(), 2u);
    // The second unit's ragdoll lies at its own place, so the two deaths did not mix up their
    // ragdolls.
    Transform* placed = second.GetComponent<UnitRagdollReplacer>()->LastRagdollTransform();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Position(), Vector3(-1, 0, 0));

    // The same units again from the pool: they bring no second ragdoll, and take the returned ones.
    Step(120);
    EXPECT_EQ(pool->ReadyCount(ragdollTemplate), 2u);
    SceneObject& again = *pool->Pop(unitTemplate);
    // A third ready ragdoll here would mean that a reused unit brings another one each time it is
    // popped.
    EXPECT_EQ(pool->ReadyCount(ragdollTemplate), 2u);
    HealthExtensions::DoDamage(again.GetComponent<MainProject::UnitPart::UnitHealth>(), 80,
                               InGameObjectIdProxy());
    EXPECT_EQ(Engine::Find::ObjectsOfType<RagdollObject>(true).size(), 2u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitDeathTest, ARagdollLiesItsTimeSinksAndGoesBackOnceInItsDefaultPose) {
    SceneObject& ragdoll = *pool->Pop(Load("templates/Ragdoll"));
    Transform& head = Bone(ragdoll, "Hips/Head");
    // The head is moved off its authored 0.5, so the return to the pool has something to restore.
    head.SetLocalPosition({0, 0.7f, 0});
    // The shapes and bodies are collected once and kept, so the later checks look at the same
    // components through sinking, return and reuse.
    auto shapes = ragdoll.GetComponentsInChildren<Engine::Collider>(true);
    auto bodies = ragdoll.GetComponentsInChildren<Engine::Rigidbody>(true);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(Bone(ragdoll, "Hips").GetObject().GetComponent<RagdollSounds>(), nullptr);
    EXPECT_NE(head.GetObject().GetComponent<RagdollSounds>(), nullptr);

    Step(36);  // 0.6 s: past its lying time, sinking
    EXPECT_TRUE(ragdoll.IsActiveSelf());
    // While it sinks, the ragdoll collides with nothing and gravity no longer pulls it, so the
    // ground does not hold it up.
    EXPECT_FALSE(shapes[0]->IsEnabled());
    EXPECT_FALSE(bodies[0]->UseGravity);

    Step(60);  // 1.6 s: sunk its full depth
    EXPECT_FALSE(ragdoll.IsActiveSelf());
    // What sinking switched off must be on again before reuse, or the next death would get a
    // ragdoll without collisions or gravity.
    EXPECT_TRUE(shapes[0]->IsEnabled());
    EXPECT_TRUE(bodies[0]->UseGravity);
    EXPECT_EQ(head.LocalPosition(), Vector3(0, 0.5f, 0));

    // The same ragdoll again: it lives a full new life, not the rest of an old one.
    EXPECT_EQ(pool->Pop(Load("templates/Ragdoll")), &ragdoll);
    // 24 steps are 0.4 s, still within the 0.5 s of lying. A timer carried over from the first
    // life would already have run out.
    Step(24);
    EXPECT_TRUE(ragdoll.IsActiveSelf());
    Step(120);
    EXPECT_FALSE(ragdoll.IsActiveSelf());
    EXPECT_TRUE(Errors().empty()) << "a second give-back would be refused with an error line";
}

TEST_F(UnitDeathTest, ARagdollMissesTheLimbsItsUnitLostAndOnlyThose) {
    // This unit has no Visual child and names no originalRoot, so its bones hang directly below
    // its root. Its id 3 belongs to this template alone; unit and ragdoll limbs correspond by
    // PartType, not by id.
    content.Write("templates/LimbUnit", R"({"type": "Template", "root": {"name": "Unit", "components": [
        {"type": "UnitHealth", "defaultMaxHealth": 50},
        {"type": "UnitObject"},
        {"type": "CrashablePartsControllerUnit", "infos": [{"PartType": 0, "Target": 3}]},
        {"type": "UnitRagdollReplacer", "ragdollTemplate": "templates/Ragdoll"}],
        "children": [{"name": "Hips", "children": [{"name": "Head", "children": [{"name": "HeadMesh", "id": 3}]}]}]}})");
    struct Case {
        bool headLost;
    };
    // The lost head comes first, so the second round also shows that the loss does not carry over
    // to a later life of the pooled objects.
    for (const Case c : {Case{true}, Case{false}}) {
        SceneObject& unit = *pool->Pop(Load("templates/LimbUnit"));
        if (c.headLost) {
            unit.GetComponent<CrashablePartsControllerBase>()->DeactivatePart(CrashablePartType::Head);
        }
        HealthExtensions::DoDamage(unit.GetComponent<MainProject::UnitPart::UnitHealth>(), 80,
                                   InGameObjectIdProxy());
        Transform* ragdoll = unit.GetComponent<UnitRagdollReplacer>()->LastRagdollTransform();
        ASSERT_NE(ragdoll, nullptr);
        // A lost limb is scaled to zero, not removed, so its bone can still be found and its scale
        // read in both rounds.
        EXPECT_EQ(Bone(ragdoll->GetObject(), "Hips/Head/HeadMesh").LocalScale(),
                  c.headLost ? Vector3::Zero() : Vector3::One())
            << c.headLost;
        // No steps run here, so the ragdoll would still be lying when the next unit dies; giving
        // it back by hand makes it ready for the second round.
        pool->Push(&ragdoll->GetObject());
    }
}

}  // namespace
