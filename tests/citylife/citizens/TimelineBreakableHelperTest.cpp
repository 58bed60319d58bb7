/*
 * Plays the part of a cutscene signal: it fills a breakable helper from JSON, calls SpawnBreakable
 * on it by name and checks where the broken copy and the dust appear. The copy belongs at the prop
 * and the dust at the helper, with only the dust's offset taking on the prop's rotation.
 */
#include <gtest/gtest.h>

#include <map>

#include "citylife/citizens/TimelineBreakableHelper.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Methods.h"
#include "platform/data/ReadContext.h"
#include "platform/render/ParticleSystem.h"
#include "support/ShippedContentWorld.h"

namespace Testing {
namespace {

using Engine::Vector3;

constexpr float NEAR = 1e-3f;

// A vending machine turned a quarter round at (5, 0, 0); the helper sits at the origin, as cutscenes
// put it, and its effect offset is turned with the machine.
TEST_F(ShippedLevelWorld, ACutsceneSignalBreaksThePropWithItsCopyAndItsEffectFromTheHelper) {
    Engine::SceneObject& machine = Make("VendingMachine");
    machine.GetTransform().SetPosition({5, 0, 0});
    machine.GetTransform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
    Engine::SceneObject& helperObject = Make("Helper");
    auto& helper = helperObject.AddComponent<MainProject::TimelineBreakableHelper>();
    std::map<int, Engine::SceneObject*> ids{{1, &machine}};
    Engine::ReadContext read("test");
    // The JSON names the machine by id 1, so the map has to be in place before the fields are read
    // and must outlive RunDeferred.
    read.SetObjectIds(&ids);
    Engine::ReadFields(helper,
                       Engine::Json::parse(R"({"breakableObjectTemplate": "props/breakables/CrateBroken",
        "breakableTransform": 1, "particleTemplate": "props/breakables/BreakDust", "particleOffset": [0, 1, 2],
        "breakSound": "sounds/events/Hit"})"),
                       read);
    read.RunDeferred();
    Step();

    ASSERT_EQ(Engine::Methods::InvokeOnObject(helperObject, "SpawnBreakable"), 1) << "callable from a signal";
    Step();
    const Engine::SceneObject* copy = Engine::Find::ObjectByName("CrateBroken");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_NEAR((copy->GetTransform().Position() - Vector3(5, 0, 0)).Magnitude(), 0.0f, 0.05f);
    const Engine::ParticleSystem* dust = Engine::Find::FirstObjectOfType<Engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    // A quarter turn about y takes the offset (0, 1, 2) to (2, 1, 0): z swings onto x and y stays.
    // Added to the machine's position instead, it would give x = 7.
    EXPECT_NEAR((dust->GetTransform().Position() - Vector3(2, 1, 0)).Magnitude(), 0.0f, NEAR)
        << "the helper's position plus the offset turned with the machine";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
