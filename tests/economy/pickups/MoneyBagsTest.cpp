/*
 * Checks bags that hang on a carrier and the notes that leak from them. A robber's bag is thrown
 * when its carrier dies and later hangs back, while an enemy's bag drops notes as its carrier
 * travels and stops at the carrier's death. A note pays the player who touches it, shrinks onto
 * them and returns to the pool, from which later drops take it again. Templates written in the
 * setup supply the objects, and the tests move carriers by setting their positions and then let
 * frames pass.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/pickups/CitizenRobberMoneyBag.h"
#include "economy/pickups/EnemyBagController.h"
#include "economy/pickups/MoneyFromBagController.h"
#include "economy/pickups/PickupTestWorld.h"
#include "platform/core/Find.h"
#include "platform/core/Random.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using MainProject::CitizenRobberMoneyBag;
using MainProject::EnemyBagController;
using MainProject::MoneyFromBagController;

class MoneyBagsTest : public PickupTesting::PickupTestWorld {
protected:
    void SetUp() override {
        PickupTestWorld::SetUp();
        // Gravity is off, so after the throw only the given forces move the bag. The collider is
        // authored enabled, which means that a carried bag with its collider off has switched it
        // off itself.
        content.Write("templates/RobberBag", R"({"type": "Template", "root": {"name": "RobberBag",
            "position": [0, 1.2, -0.3], "rotation": [0, 180, 0], "components": [
            {"type": "Rigidbody", "UseGravity": false, "IsKinematic": true},
            {"type": "BoxCollider", "Size": [0.4, 0.4, 0.3]},
            {"type": "CitizenRobberMoneyBag", "forceMode": 2, "forwardForce": 3, "upForce": 1}]}})");
        // The numbers in the controller's fields refer to the `id` of objects in this template: 1
        // is the root, 2 the anchor and 3 the visible part. The offset and the scale of 2 on the
        // visible part differ from the defaults, so a pose that is not restored shows up.
        content.Write("templates/Note", R"({"type": "Template", "root": {"name": "Note", "id": 1,
            "components": [{"type": "Rigidbody", "UseGravity": false},
                {"type": "BoxCollider", "enabled": false, "Size": [0.3, 0.1, 0.2]},
                {"type": "MoneyFromBagController", "mainCollider": 1, "anchor": 2, "target": 3}],
            "children": [
                {"name": "PickArea", "components": [{"type": "SphereCollider", "IsTrigger": true}]},
                {"name": "Anchor", "id": 2, "children": [
                    {"name": "Visible", "id": 3, "position": [0, 0.1, 0], "scale": [2, 2, 2]}]}]}})");
        // Both ranges have equal ends, so each note is due after exactly 2 units and no random
        // distance blurs the counts.
        content.Write("templates/EnemyBag", R"({"type": "Template", "root": {"name": "EnemyBag",
            "position": [0, 1.2, -0.3], "components": [
            {"type": "Rigidbody", "UseGravity": false, "IsKinematic": true},
            {"type": "BoxCollider", "Size": [0.4, 0.4, 0.3]},
            {"type": "EnemyBagController", "firstDistanceToSpawnRange": [2, 2],
             "nextDistanceToSpawnRange": [2, 2], "templateObject": "templates/Note"}]}})");
    }

    /// A bag template hung on `carrier`.
    SceneObject& HangBag(const char* bagTemplate, SceneObject& carrier) {
        Engine::InstantiateParams params;
        params.parent = &carrier.GetTransform();
        // The template's position counts as local to the carrier, so the bag hangs at (0, 1.2,
        // -0.3) from it.
        params.worldSpace = false;
        SceneObject& bag =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>(bagTemplate), params);
        Step();  // its first frame
        return bag;
    }

    // Raises the death event directly, without touching any health. The bag learns of the death
    // through this event alone.
    static void Die(Testing::FakeUnit& unit) {
        unit.OnDead().Raise(unit.CurrentUnitProxy(), MainProject::InGameObjectIdProxy());
    }

    // Carried means three things at once: the bag is a child of the carrier, its body is kinematic
    // and its collider is off. A thrown bag reverses them all, and a sinking one is kinematic with
    // its collider off but has no parent.
    static bool IsCarried(SceneObject& bag, SceneObject& carrier) {
        return bag.GetTransform().Parent() == &carrier.GetTransform() &&
               bag.GetComponent<Engine::Rigidbody>()->IsKinematic &&
               !bag.GetComponent<Engine::Collider>()->IsEnabled();
    }

    // Inactive objects are left out, so a note that went back to the pool is no longer counted.
    static std::vector<MoneyFromBagController*> Notes() {
        return Engine::Find::ObjectsOfType<MoneyFromBagController>(false);
    }
};

TEST_F(MoneyBagsTest, ARobbersBagIsThrownAtDeathAndHangsBackAtItsPoseForTheNextLife) {
    Testing::FakeUnit& robber = MakeUnit("Robber", {3, 0, 3});
    SceneObject& bag = HangBag("templates/RobberBag", robber.GetObject());
    EXPECT_TRUE(IsCarried(bag, robber.GetObject()));

    // The second round shows that the bag still listens to its carrier after hanging back, and
    // that the first throw left its pose intact.
    for (int death = 0; death < 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death + 1));
        Die(robber);
        EXPECT_EQ(bag.GetTransform().Parent(), nullptr);
        EXPECT_FALSE(bag.GetComponent<Engine::Rigidbody>()->IsKinematic);
        EXPECT_TRUE(bag.GetComponent<Engine::Collider>()->IsEnabled());
        Step(Frames(0.5f));
        const Vector3 thrownTo = bag.GetTransform().Position();
        // The bag starts at z 2.7, since the robber stands at 3 and the bag hangs 0.3 behind.
        // Turned by 180 degrees it faces -z, so after half a second it must be below 2.2.
        EXPECT_LT(thrownTo.z, 3 - 0.3f - 0.5f) << "thrown along its forward, away from the body";
        EXPECT_GT(thrownTo.y, 1.2f) << "and up";

        // About 4.5 s after the death the bag lies no longer but has not yet returned. Roughly one
        // more second completes the sinking and hangs it back.
        Step(Frames(4.0f));  // lying done: sinking
        EXPECT_TRUE(bag.GetComponent<Engine::Rigidbody>()->IsKinematic);
        EXPECT_FALSE(bag.GetComponent<Engine::Collider>()->IsEnabled());
        EXPECT_EQ(bag.GetTransform().Parent(), nullptr);
        Step(Frames(1.0f) + 2);
        ASSERT_TRUE(IsCarried(bag, robber.GetObject()));
        EXPECT_EQ(bag.GetTransform().LocalPosition(), Vector3(0, 1.2f, -0.3f));
        // Rotation is compared by angle with a small tolerance, because rounding can make equal
        // rotations differ slightly in their components.
        EXPECT_LT(Engine::Quaternion::Angle(bag.GetTransform().LocalRotation(),
                                            Engine::Quaternion::Euler({0, 180, 0})),
                  0.01f);
    }
    EXPECT_TRUE(Errors().empty());
}

// With the first note due after 2 units of travel, checked every 0.5 to 1 s.
TEST_F(MoneyBagsTest, AnEnemysBagLeaksANoteOnlyAfterItsCarrierTravelled) {
    struct Case {
        const char* name;
        Vector3 walk;
        size_t notes;
    };
    // With a note due at 2 units, a walk of 2.5 gives one and 1.9 gives none. The 0.5 left over
    // from the first walk is too little for a second note, which the longer wait confirms.
    for (const Case& c : {Case{"walked 2.5 units", {2.5f, 0, 0}, 1}, Case{"stood still", {0, 0, 0}, 0},
                          Case{"walked 1.9 units", {0, 0, 1.9f}, 0}}) {
        SCOPED_TRACE(c.name);
        Testing::FakeUnit& bandit = MakeUnit("Bandit", {-5, 0, -5});
        HangBag("templates/EnemyBag", bandit.GetObject());
        bandit.GetTransform().SetPosition(Vector3(-5, 0, -5) + c.walk);
        // A little over one second, so at least one of the distance checks falls into the wait.
        Step(Frames(1.0f) + 1);
        EXPECT_EQ(Notes().size(), c.notes);
        Step(Frames(2.0f));
        EXPECT_EQ(Notes().size(), c.notes) << "no more travel, no more notes";
        for (MoneyFromBagController* note : Notes()) {
            // Active notes would be counted again in the next case, so they go back to the pool
            // first.
            pool->Push(&note->GetObject());
        }
        SceneObject::Destroy(bandit.GetObject());
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

// Gathers the amounts over twelve seeds and compares the whole set: both 3 and 4 must occur, and
// nothing else may.
TEST_F(MoneyBagsTest, NotesPayThreeOrFourWhateverTheSeed) {
    std::set<int> amounts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::SetSeed(seed);
        Testing::FakeUnit& bandit = MakeUnit("Bandit", {0, 0, 0});
        HangBag("templates/EnemyBag", bandit.GetObject());
        for (int leg = 1; leg <= 3; ++leg) {
            // Each leg covers at least 2.5 units, more than the 2 that a note needs, and the wait
            // after it gives the bag time to check.
            bandit.GetTransform().SetPosition({2.5f * leg, 0, 10});
            Step(Frames(1.0f) + 1);
        }
        for (MoneyFromBagController* note : Notes()) {
            amounts.insert(note->MoneyPerAdd());
            pool->Push(&note->GetObject());
        }
        SceneObject::Destroy(bandit.GetObject());
        Step();
    }
    EXPECT_EQ(amounts, (std::set<int>{3, 4}));
}

TEST_F(MoneyBagsTest, ANoteTouchedByBodyAndTriggerInOneFramePaysOnceAndOnlyThePlayer) {
    Testing::FakeUnit& bandit = MakeUnit("Bandit", {0, 0, 5});
    HangBag("templates/EnemyBag", bandit.GetObject());
    bandit.GetTransform().SetPosition({3, 0, 5});
    Step(Frames(1.0f) + 1);
    ASSERT_EQ(Notes().size(), 1u);
    MoneyFromBagController& note = *Notes().front();
    const int amount = note.MoneyPerAdd();

    // A unit that is not the player leaves the note active and unpaid, so the player can still
    // take it.
    note.OnTriggerEnter(ShapeOf(*bystander));
    EXPECT_TRUE(note.IsActive());
    EXPECT_EQ(Money(), 0);

    Engine::Collision touch;
    touch.Collider = &ShapeOf(*player);
    // Both contacts are delivered by direct calls with no frame between them. The first one pays
    // and makes the note inactive, so the second one must find it already taken.
    note.OnCollisionEnter(touch);
    note.OnTriggerEnter(ShapeOf(*player));
    EXPECT_EQ(Money(), amount);
    // The note stops being active at the touch, but its object stays on until the shrink is over.
    EXPECT_FALSE(note.IsActive());
    Step(Frames(0.5f) + 1);
    EXPECT_FALSE(note.GetObject().IsActiveSelf()) << "back in the pool once it has shrunk onto the player";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MoneyBagsTest, ANoteIgnoresEveryShapeOfItsBagAndAReusedNoteStartsFromItsAuthoredPoses) {
    Testing::FakeUnit& bandit = MakeUnit("Bandit", {0, 0, 5});
    SceneObject& bag = HangBag("templates/EnemyBag", bandit.GetObject());
    bandit.GetTransform().SetPosition({3, 0, 5});
    Step(Frames(1.0f) + 1);
    ASSERT_EQ(Notes().size(), 1u);
    MoneyFromBagController& note = *Notes().front();
    std::vector<Engine::Collider*> noteShapes;
    // `true` also gathers shapes on inactive objects. The two found are the box on the root,
    // authored disabled, and the trigger sphere of the pick area.
    note.GetObject().GetComponentsInChildren(noteShapes, true);
    ASSERT_EQ(noteShapes.size(), 2u);
    for (const Engine::Collider* shape : noteShapes) {
        EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(*shape, *bag.GetComponent<Engine::Collider>()));
    }

    // Both references are taken while the anchor still hangs under the note. Once it has come
    // loose, a search from the note would no longer find it.
    Transform& anchor = *note.GetTransform().Find("Anchor");
    Transform& visible = *anchor.Find("Visible");
    Step(Frames(0.5f));  // rising into the air, off the note
    EXPECT_EQ(anchor.Parent(), nullptr);
    note.OnTriggerEnter(ShapeOf(*player));
    EXPECT_EQ(visible.Parent(), &ShapeOf(*player).GetTransform()) << "flies onto the player";
    Step(Frames(0.5f) + 1);
    ASSERT_FALSE(note.GetObject().IsActiveSelf());
    // Back in the pool in its authored pose, so the next drop starts as the first did.
    EXPECT_EQ(anchor.Parent(), &note.GetTransform());
    // The flight reparented both the anchor and the visible part, and the visible part also
    // shrank. Parents, positions and scale must therefore all be back before the note is reused.
    EXPECT_EQ(anchor.LocalPosition(), Vector3::Zero());
    EXPECT_EQ(visible.Parent(), &anchor);
    EXPECT_EQ(visible.LocalPosition(), Vector3(0, 0.1f, 0));
    EXPECT_EQ(visible.LocalScale(), Vector3(2, 2, 2));

    // Three more units of travel pass the 2 needed for the next note.
    bandit.GetTransform().SetPosition({6, 0, 5});
    Step(Frames(1.0f) + 1);
    ASSERT_EQ(Notes().size(), 1u);
    EXPECT_EQ(Notes().front(), &note) << "the pool hands the same note out again";
    EXPECT_TRUE(note.IsActive());
}

TEST_F(MoneyBagsTest, ABagWithoutACarrierSwitchesOffAndADeadCarriersBagLeaksNoMore) {
    SceneObject& loose = Make("Shelf");
    // The shelf is a plain object without a unit, so the bag finds no carrier and switches its own
    // object off.
    SceneObject& orphan = HangBag("templates/EnemyBag", loose);
    EXPECT_FALSE(orphan.IsActiveSelf());

    Testing::FakeUnit& bandit = MakeUnit("Bandit", {0, 0, 0});
    SceneObject& bag = HangBag("templates/EnemyBag", bandit.GetObject());
    Die(bandit);
    EXPECT_EQ(bag.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(bag.GetComponent<EnemyBagController>()->IsAlife());
    for (int leg = 1; leg <= 3; ++leg) {
        // Bag and former carrier move 3 units per leg in different directions, so a note would
        // appear if the travel of either still counted.
        bag.GetTransform().SetPosition({0, 0, 3.0f * leg});
        bandit.GetTransform().SetPosition({3.0f * leg, 0, 0});
        Step(Frames(1.0f) + 1);
    }
    EXPECT_TRUE(Notes().empty());

    // A later life of the carrier carries nothing and the thrown bag hears nothing of it.
    bandit.ResetInObjectsPool();
    // An enemy's bag does not hang back as a robber's does, so this second death must leave it
    // without a parent and log no error.
    Die(bandit);
    EXPECT_EQ(bag.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
