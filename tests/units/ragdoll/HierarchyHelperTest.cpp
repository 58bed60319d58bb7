/*
 * One bone hierarchy is posed like another by matching bone names, and its bodies are set moving.
 * The tests build a source and a copy by hand, give each a helper once its children stand, and
 * call SetLikeAt on the copy with the source as its model. The helper's recorded default pose is
 * what ResetHierarchy returns to. The first test covers the pose, the second the velocities and
 * their random spread.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/ragdoll/HierarchyHelper.h"

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using MainProject::UnitPart::HierarchyHelper;

class HierarchyHelperTest : public Testing::TestWorld {
protected:
    SceneObject& Child(SceneObject& parent, const char* name, Vector3 local) {
        SceneObject& child = Make(name, &parent);
        child.GetTransform().SetLocalPosition(local);
        return child;
    }
};

TEST_F(HierarchyHelperTest, PosingTakesTheFirstBoneOfEachNameAndLeavesOthersAlone) {
    // Source: Hips/Head, then a second "Head" under Props, mapped only the first time.
    SceneObject& source = Make("Unit");
    // The root is moved and turned as well, so the copy must take over the root's world pose
    // besides the local pose of its bones.
    source.GetTransform().SetPositionAndRotation({2, 0, 3}, Quaternion::Euler({0, 30, 0}));
    SceneObject& hips = Child(source, "Hips", {0, 0.9f, 0.2f});
    Child(hips, "Head", {0, 0.4f, 0.1f});
    SceneObject& props = Child(source, "Props", {});
    Child(props, "Head", {5, 5, 5});
    SceneObject& shadowed = Child(props, "Hips", {7, 7, 7});
    (void)shadowed;

    SceneObject& copy = Make("Ragdoll");
    Child(copy, "Hips", {0, 1, 0});
    SceneObject& copyHead = Child(copy.GetTransform().Find("Hips")->GetObject(), "Head", {0, 0.5f, 0});
    SceneObject& tail = Child(copy, "Tail", {0, 0.3f, -0.4f});
    // The helpers come after the bones are placed: the bone list and default positions are read
    // below with no step between, so they must already be complete here.
    auto& sourceMap = source.AddComponent<HierarchyHelper>();
    auto& copyMap = copy.AddComponent<HierarchyHelper>();

    // The root is not counted as a bone, or there would be four.
    EXPECT_EQ(sourceMap.Bones().size(), 3u)
        << "Hips, Head, Props; the second Head and the Hips beside it skipped";
    EXPECT_EQ(sourceMap.FindBone("Head")->DefaultPosition, Vector3(0, 0.4f, 0.1f));

    copyMap.SetLikeAt(&sourceMap, std::nullopt, 0.25f);

    EXPECT_EQ(copy.GetTransform().Position(), Vector3(2, 0, 3));
    EXPECT_LT(Quaternion::Angle(copy.GetTransform().Rotation(), Quaternion::Euler({0, 30, 0})), 0.01f);
    EXPECT_EQ(copy.GetTransform().Find("Hips")->LocalPosition(), Vector3(0, 0.9f, 0.2f));
    EXPECT_EQ(copyHead.GetTransform().LocalPosition(), Vector3(0, 0.4f, 0.1f));
    // Tail has no namesake in the source, so it keeps its own place.
    EXPECT_EQ(tail.GetTransform().LocalPosition(), Vector3(0, 0.3f, -0.4f));

    // The defaults are the copy's own, so the head goes from 0.4 back to 0.5 rather than to the
    // source's pose.
    copyMap.ResetHierarchy();
    EXPECT_EQ(copyHead.GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(copy.GetTransform().Find("Hips")->LocalPosition(), Vector3(0, 1, 0));

    copyMap.SetLikeAt(nullptr, Vector3(1, 0, 0), 0);
    // The root is still where the source put it, so the reset restored the bones without moving
    // the root.
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(2, 0, 3)) << "no target: nothing moves";
}

TEST_F(HierarchyHelperTest, BodiesMoveWithTheVelocityExactlyOrSpreadAroundIt) {
    struct Case {
        float factor;
    };
    const Vector3 velocity{0, 0, 4};
    for (const Case c : {Case{0}, Case{0.25f}}) {
        SceneObject& source = Make("Unit");
        Child(source, "Hips", {0, 1, 0});
        Child(source, "Spine", {0, 1.2f, 0});
        SceneObject& copy = Make("Ragdoll");
        Child(copy, "Hips", {0, 1, 0}).AddComponent<Engine::Rigidbody>().UseGravity = false;
        Child(copy, "Spine", {0, 1.2f, 0}).AddComponent<Engine::Rigidbody>().UseGravity = false;
        auto& sourceMap = source.AddComponent<HierarchyHelper>();
        auto& copyMap = copy.AddComponent<HierarchyHelper>();

        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Seeding before each call makes a failure repeatable from the seed it prints.
            Engine::Random::SetSeed(seed);
            copyMap.SetLikeAt(&sourceMap, velocity, c.factor);
            for (const HierarchyHelper::BoneData& bone : copyMap.Bones()) {
                // Both bones of the copy were given a body, so the reference can be followed
                // without a check.
                const Engine::Rigidbody& body = *bone.Rigidbody.Get();
                // With a factor of 0.25 the z speed may lie from 3 to 5, a scale of 0.75 to 1.25.
                // Each call must replace the previous velocity; if it added to it, the scale would
                // grow from seed to seed.
                const float scale = body.Velocity().z / velocity.z;
                EXPECT_EQ(body.Velocity(), velocity * scale) << "along the body's own velocity";
                if (c.factor == 0) {
                    EXPECT_FLOAT_EQ(scale, 1) << seed;
                    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
                } else {
                    EXPECT_GE(scale, 0.75f - 1e-5f) << seed;
                    EXPECT_LE(scale, 1.25f + 1e-5f) << seed;
                    // The spin uses the same scale as the speed, applied to the body's largest
                    // angular velocity. With a factor of 0 there is no spin at all.
                    EXPECT_NEAR(body.AngularVelocity().Magnitude(), scale * body.MaxAngularVelocity, 1e-3f)
                        << seed;
                }
            }
        }
        SceneObject::Destroy(source);
        SceneObject::Destroy(copy);
        Step();
    }
}

}  // namespace
