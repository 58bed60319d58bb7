#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/contacts/Collision.h"
#include "support/ShippedContentWorld.h"
#include "units/breakables/Breakable.h"

namespace {

using ::testing::IsEmpty;

// The shipped breakable props: each loads cleanly, survives a unit walking into it unless it is meant to
// be kicked apart, breaks under a car into its copy, and the copy is cleared away.
class BreakablePropsContent : public Testing::ShippedLevelWorld {
protected:
    /// A kinematic body parked out of the way, so only the hits the test hands over count.
    Engine::Collision HitBy(float mass, float speed) {
        Engine::SceneObject& object = Make("Hitter");
        object.GetTransform().SetPosition({100.0f + 10.0f * static_cast<float>(hitters++), 0, 0});
        Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
        body.Mass = mass;
        body.IsKinematic = true;
        Engine::Collision collision;
        collision.Collider = &object.AddComponent<Engine::BoxCollider>();
        collision.Rigidbody = &body;
        collision.RelativeVelocity = {speed, 0, 0};
        return collision;
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    int hitters = 0;
};

TEST_F(BreakablePropsContent, PropsBreakUnderACarAndTheirCopiesAreCleared) {
    struct Case {
        const char* prop;
        const char* copy;
        bool brokenByAWalk;  // a 70 kg unit at 3 m/s
    };
    const std::vector<Case> cases = {
        {"props/breakables/Fence", "FenceBroken", false},
        {"props/breakables/Crate", "CrateBroken", true},
        {"props/breakables/Lamp", "LampBroken", false},
    };
    float x = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.prop);
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(test.prop);
        ASSERT_NE(source, nullptr);
        Engine::InstantiateParams params;
        params.position = Engine::Vector3(x, 0, 0);
        x += 10;
        auto* prop = Engine::Instantiate(*source, params).GetComponent<MainProject::Breakable>();
        ASSERT_NE(prop, nullptr);

        prop->OnCollisionEnter(HitBy(70, 3));
        EXPECT_EQ(prop->IsBreaked(), test.brokenByAWalk);
        if (!prop->IsBreaked()) {
            prop->OnCollisionEnter(HitBy(1000, 5));
        }
        ASSERT_TRUE(prop->IsBreaked());
        Engine::SceneObject* copy = Engine::Find::ObjectByName(test.copy);
        ASSERT_NE(copy, nullptr);
        const size_t pieces = copy->GetComponentsInChildren<Engine::Rigidbody>().size();
        EXPECT_GT(pieces, 1u);
        // Every piece is shaped by a mesh collider, which goes off at 3 s so the pieces sink out of sight.
        const auto shapes = copy->GetComponentsInChildren<Engine::MeshCollider>();
        ASSERT_EQ(shapes.size(), pieces);
        StepSeconds(3.1f);
        EXPECT_FALSE(shapes[0]->IsEnabled());
        EXPECT_TRUE(copy->IsActiveSelf());
        StepSeconds(1.1f);
        EXPECT_FALSE(copy->IsActiveSelf());
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
