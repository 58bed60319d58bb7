/*
 * Checks two ways of getting hold of a component: fetching it from an object, adding it when
 * absent, and finding one shared instance in the scene. Small marker components stand in for real
 * ones, and identity is checked by comparing addresses.
 */
#include <gtest/gtest.h>

#include "frame/helpers/EngineExtensions.h"
#include "frame/helpers/Singleton.h"
#include "support/TestWorld.h"

namespace {

using Helpers::EngineExtensions;

class Marker : public Engine::Component {};
class Other : public Engine::Component {};

class FrameEngineExtensions : public Testing::TestWorld {};

TEST_F(FrameEngineExtensions, GetOrAddComponentReturnsTheOneThereOrAddsOne) {
    Engine::SceneObject& object = Make("camera");
    Marker& existing = object.AddComponent<Marker>();
    Other& other = object.AddComponent<Other>();

    EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(&object), &existing);
    // Starting from a sibling component reaches the same object, so the existing marker is
    // returned and the component count stays at 2.
    EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(&other), &existing);
    EXPECT_EQ(object.Components().size(), 2u);

    Engine::SceneObject& bare = Make("bare");
    Marker* added = EngineExtensions::GetOrAddComponent<Marker>(&bare);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(bare.GetComponent<Marker>(), added);
    EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(&bare), added);

    // The casts give each null a type, so both the scene-object form and the component form are
    // exercised.
    EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(static_cast<Engine::SceneObject*>(nullptr)),
              nullptr);
    EXPECT_EQ(EngineExtensions::GetOrAddComponent<Marker>(static_cast<const Engine::Component*>(nullptr)),
              nullptr);
}

TEST_F(FrameEngineExtensions, SingletonComponentFindsANewOneAfterTheHeldOneIsDestroyed) {
    Marker& first = Make("first").AddComponent<Marker>();
    EXPECT_EQ(Helpers::SingletonComponent<Marker>::Instance(), &first);
    Marker& second = Make("second").AddComponent<Marker>();
    EXPECT_EQ(Helpers::SingletonComponent<Marker>::Instance(), &first) << "kept while it lives";

    // The held instance is kept while it lives, even with a second one present. Destroy followed
    // by Step ends its life, and the next call has to search again instead of returning the old
    // pointer.
    Engine::SceneObject::Destroy(first.GetObject());
    Step();
    EXPECT_EQ(Helpers::SingletonComponent<Marker>::Instance(), &second);
}

}  // namespace
