/*
 * Checks a unit's visual from the outside: finding anchors by their config asset, returning to the
 * parent's origin after a delay, and passing weapon events on to subscribers. The fixture writes
 * small assets into a content folder, then instantiates the visual from its template under a body
 * object. The tests move the visual or invoke a method on it, and step frames where the result
 * depends on time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/HierarchyTransformIdConfig.h"
#include "units/UnitVisualRoot.h"
#include "units/weapons/WeaponEventConfig.h"

namespace {

using Engine::Vector3;
using MainProject::UnitPart::HierarchyTransformIdConfig;
using MainProject::UnitPart::UnitVisualRoot;

class UnitVisualRootTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("anchors/Hand", R"({"type": "HierarchyTransformIdConfig"})");
        content.Write("anchors/Back", R"({"type": "HierarchyTransformIdConfig"})");
        content.Write("anchors/Head", R"({"type": "HierarchyTransformIdConfig"})");
        // Transform holds the id of a child in the same template. Hand is paired twice and Head
        // not at all, so this one list covers both a repeated key, where id 1 must win over id 2,
        // and a missing one.
        content.Write("templates/Visual", R"({"type": "Template", "root": {"name": "Visual",
            "components": [{"type": "UnitVisualRoot", "fixPositions": true, "hierarchyTransformPairs": [
                {"IdConfig": "anchors/Hand", "Transform": 1},
                {"IdConfig": "anchors/Hand", "Transform": 2},
                {"IdConfig": "anchors/Back", "Transform": 2}]}],
            "children": [{"name": "LeftHand", "id": 1}, {"name": "RightHand", "id": 2}]}})");
        body = &Make("Body");
        Engine::InstantiateParams params;
        params.parent = &body->GetTransform();
        visual =
            &Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Visual"), params);
        root = visual->GetComponent<UnitVisualRoot>();
        ASSERT_NE(root, nullptr);
    }

    static const HierarchyTransformIdConfig* Anchor(const char* path) {
        return Engine::AssetDatabase::Load<HierarchyTransformIdConfig>(path);
    }

    Testing::ContentFolder content;
    Engine::SceneObject* body = nullptr;
    Engine::SceneObject* visual = nullptr;
    UnitVisualRoot* root = nullptr;
};

TEST_F(UnitVisualRootTest, AnAnchorIsTheFirstPairWithItsKey) {
    const Engine::Transform* hand = root->GetHierarchyTransform(Anchor("anchors/Hand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->GetObject().Name(), "LeftHand");
    ASSERT_NE(root->GetHierarchyTransform(Anchor("anchors/Back")), nullptr);
    EXPECT_EQ(root->GetHierarchyTransform(Anchor("anchors/Back"))->GetObject().Name(), "RightHand");
    EXPECT_EQ(root->GetHierarchyTransform(Anchor("anchors/Head")), nullptr);
    EXPECT_EQ(root->GetHierarchyTransform(nullptr), nullptr);
}

TEST_F(UnitVisualRootTest, AFixedVisualReturnsUnderItsUnitOneDelayAfterAnother) {
    visual->GetTransform().SetLocalPosition({0, 0.5f, 0});
    visual->GetTransform().SetLocalEulerAngles({0, 30, 0});
    Step(20);  // a third of a second: not yet
    EXPECT_FLOAT_EQ(visual->GetTransform().LocalPosition().y, 0.5f);

    // Thirty frames have now passed since the visual was moved, so the return has to fall after
    // frame 20 and no later than frame 30.
    Step(10);
    EXPECT_TRUE(Vector3::ExactlyEqual(visual->GetTransform().LocalPosition(), Vector3()));
    EXPECT_NEAR(visual->GetTransform().LocalEulerAngles().y, 0.0f, 1e-4f);

    // Moving the visual again shows that the return repeats and is not spent after its first use.
    visual->GetTransform().SetLocalPosition({0, 0.5f, 0});
    Step(25);
    EXPECT_TRUE(Vector3::ExactlyEqual(visual->GetTransform().LocalPosition(), Vector3()));
}

TEST_F(UnitVisualRootTest, AClipEventRaisesTheStageOfItsAsset) {
    using MainProject::WeaponPart::WeaponEvent;
    content.Write("weapons/events/DoDamage", R"({"type": "WeaponEventConfig", "WeaponEvent": 1002})");
    const auto* doDamage =
        Engine::AssetDatabase::Load<MainProject::WeaponPart::WeaponEventConfig>("weapons/events/DoDamage");
    std::vector<WeaponEvent> heard;
    root->OnWeaponEvent().Subscribe(this, [&](WeaponEvent stage) { heard.push_back(stage); });

    EXPECT_EQ(Engine::Methods::InvokeOnObject(*visual, "WeaponEvent", doDamage), 1);
    // A null asset still reaches the method, so the result is 1 again, but no stage is raised: the
    // list keeps its single entry.
    EXPECT_EQ(Engine::Methods::InvokeOnObject(*visual, "WeaponEvent", nullptr), 1);
    EXPECT_EQ(heard, std::vector<WeaponEvent>{WeaponEvent::DoDamage});
    // The handler captures the local list by reference, so it has to be dropped before the list
    // goes out of scope.
    root->OnWeaponEvent().UnsubscribeAll(this);
}

}  // namespace
