/*
 * Checks two promises of Transform: moves are reported to watchers at or below the moved
 * transform, and the combined position and rotation setter matches the separate ones. The fixture
 * swaps a recorder into the static OnWatchedMoved callback, which collects keys in Reported, and
 * puts the earlier callback back afterwards. Each check clears the keys, moves one transform and
 * compares the set.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The callback is a plain function pointer and its lambda can capture nothing, so the keys live in
// a static. Being a set, it hides repeated reports of one key.
std::set<uint32_t>& Reported() {
    static std::set<uint32_t> keys;
    return keys;
}

class TransformTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Saved before it is replaced, because the callback is shared by all transforms and later
        // tests need it back.
        previous = Engine::Transform::OnWatchedMoved;
        Engine::Transform::OnWatchedMoved = [](uint32_t key) { Reported().insert(key); };
        Reported().clear();
    }
    void TearDown() override {
        Engine::Transform::OnWatchedMoved = previous;
        TestWorld::TearDown();
    }

    void (*previous)(uint32_t) = nullptr;
};

// A watcher hears of every move of its transform's world pose, whoever up the chain was moved, and
// nothing of the others; watched and unwatched levels mix freely.
TEST_F(TransformTest, AMoveReportsEveryWatchedTransformAtOrBelowIt) {
    struct Case {
        const char* name;
        bool watchRoot, watchChild, watchGrandchild;
    };
    const Case cases[] = {
        {"only the root", true, false, false},
        {"only the grandchild", false, false, true},
        {"the root and the grandchild", true, false, true},
        {"all three", true, true, true},
        {"none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& root = Make("Root");
        Engine::SceneObject& child = Make("Child", &root);
        Engine::SceneObject& grandchild = Make("Grandchild", &child);
        // Key 0 means not watched, so the keys in use start at 1.
        root.GetTransform().SetWatchKey(c.watchRoot ? 1 : 0);
        child.GetTransform().SetWatchKey(c.watchChild ? 2 : 0);
        grandchild.GetTransform().SetWatchKey(c.watchGrandchild ? 3 : 0);
        std::set<uint32_t> expected;
        for (const uint32_t key :
             {c.watchRoot ? 1u : 0u, c.watchChild ? 2u : 0u, c.watchGrandchild ? 3u : 0u}) {
            if (key != 0) {
                expected.insert(key);
            }
        }

        Reported().clear();
        root.GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler({0, 90, 0}));
        EXPECT_EQ(Reported(), expected);

        Reported().clear();
        child.GetTransform().SetLocalPosition({0, 1, 0});
        // Moving the child leaves the root's pose alone: with root and grandchild watched, {1, 3}
        // becomes {3}. Erasing a key that is not there does nothing.
        expected.erase(1);
        EXPECT_EQ(Reported(), expected);

        for (Engine::SceneObject* object : {&root, &child, &grandchild}) {
            // The next case gives keys 1 to 3 to new objects, so these give theirs up first.
            object->GetTransform().SetWatchKey(0);
        }
    }
}

// Position and rotation set in one call land where the two separate calls put them, under a turned,
// moved and scaled parent.
TEST_F(TransformTest, SettingPositionAndRotationTogetherEqualsSettingThemApart) {
    Engine::SceneObject& parent = Make("Parent");
    parent.GetTransform().SetPosition({3, -1, 2});
    parent.GetTransform().SetRotation(Quaternion::Euler({10, 40, -20}));
    // Uneven scale together with rotation makes the conversion from world to local space depend on
    // all parts of the parent's pose.
    parent.GetTransform().SetLocalScale({2, 0.5f, 1.5f});
    Engine::SceneObject& together = Make("Together", &parent);
    Engine::SceneObject& apart = Make("Apart", &parent);
    const Vector3 position(0.5f, 4, -7);
    const Quaternion rotation = Quaternion::Euler({-30, 15, 75});

    together.GetTransform().SetPositionAndRotation(position, rotation);
    apart.GetTransform().SetPosition(position);
    apart.GetTransform().SetRotation(rotation);

    // Exact equality, not a tolerance: both routes must come to the same local values without even
    // a rounding difference.
    EXPECT_TRUE(
        Vector3::ExactlyEqual(together.GetTransform().LocalPosition(), apart.GetTransform().LocalPosition()));
    const Quaternion a = together.GetTransform().LocalRotation();
    const Quaternion b = apart.GetTransform().LocalRotation();
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
}

}  // namespace
}  // namespace Testing
