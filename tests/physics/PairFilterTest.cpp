/*
 * Builds four separate little scenes in one world and checks which pairs of shapes touch after 50
 * steps. The test runs twice, and its parameter decides just one thing: whether piece and stump
 * ignore each other. The crate, limb and unit scenes must come out the same in both runs, which is
 * read from body heights and from the names that TouchLog components record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"
#include "platform/physics/layers/LayerMask.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

class TouchLog : public Component {
public:
    std::vector<std::string> events;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("TriggerEnter:" + other.GetObject().Name());
    }
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("CollisionEnter:" + collision.GetObject().Name());
    }
};

class PairFilterTest : public Testing::TestWorld, public testing::WithParamInterface<bool> {
protected:
    // The parent is set before the world position is written, so a child's position is also given
    // in world space.
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1},
                     SceneObject* parent = nullptr) {
        SceneObject& object = Make(name, parent);
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.Size = size;
        return box;
    }
};

// The step's pair filter judges most pairs by the layers and bodies summed up on each Bullet object, and
// only pairs with an ignored shape shape by shape: an ignored pair anywhere else changes nothing here.
TEST_P(PairFilterTest, LayersAndOwnBodiesDecideWhateverIsIgnoredElsewhere) {
    const bool ignoredElsewhere = GetParam();
    BoxCollider& ground = Box("Ground", {0, 0, 0}, {8, 1, 8});
    TouchLog& groundLog = ground.GetObject().AddComponent<TouchLog>();
    BoxCollider& crate = Box("Crate", {0, 2, 0});
    Rigidbody& crateBody = crate.GetObject().AddComponent<Rigidbody>();

    // Layers the project table keeps apart pass through each other.
    BoxCollider& floor = Box("Floor", {12, 0, 0}, {8, 1, 8});
    floor.GetObject().SetLayer(LayerMask::NameToLayer("UI"));
    BoxCollider& limb = Box("Limb", {12, 2, 0});
    limb.GetObject().SetLayer(LayerMask::NameToLayer("Ragdoll"));
    Rigidbody& limbBody = limb.GetObject().AddComponent<Rigidbody>();

    // A body's own trigger never touches the body, but does touch another body.
    BoxCollider& unit = Box("Unit", {-12, 3, 0});
    // Kinematic, as nothing stands under it to stop a fall.
    unit.GetObject().AddComponent<Rigidbody>().IsKinematic = true;
    TouchLog& unitLog = unit.GetObject().AddComponent<TouchLog>();
    // The sensor spans x -13.5 to -10.5 and the post -11 to -10, so they overlap, while the unit's
    // own box ends at -11.5 and cannot reach the post.
    BoxCollider& sensor = Box("Sensor", {-12, 3, 0}, {3, 3, 3}, &unit.GetObject());
    sensor.IsTrigger = true;
    BoxCollider& post = Box("Post", {-10.5f, 3, 0});
    post.GetObject().AddComponent<Rigidbody>().IsKinematic = true;

    BoxCollider& piece = Box("Piece", {0, 2, 20});
    Rigidbody& pieceBody = piece.GetObject().AddComponent<Rigidbody>();
    BoxCollider& stump = Box("Stump", {0, 0, 20}, {4, 1, 4});
    if (ignoredElsewhere) {
        Physics::IgnoreCollision(piece, stump);
    }
    Step(50, Time::FIXED_STEP);

    // Ground top at 0.5 plus half the crate's height gives 1.0.
    EXPECT_NEAR(crateBody.Position().y, 1.0f, 0.05f);
    EXPECT_EQ(groundLog.events, std::vector<std::string>{"CollisionEnter:Crate"});
    EXPECT_LT(limbBody.Position().y, -2.0f);
    // The sensor object carries no log: its touch reaches the unit through the body, and a touch
    // between sensor and unit would add another entry.
    EXPECT_EQ(unitLog.events, std::vector<std::string>{"TriggerEnter:Post"});
    if (ignoredElsewhere) {
        EXPECT_LT(pieceBody.Position().y, -2.0f);
    } else {
        EXPECT_NEAR(pieceBody.Position().y, 1.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(IgnoredPairElsewhere, PairFilterTest, testing::Bool());

}  // namespace
