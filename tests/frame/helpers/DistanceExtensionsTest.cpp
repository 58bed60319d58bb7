/*
 * Checks the search for the closest object or unit around a point. Objects are placed in the scene
 * and registered under a tag in the current game context, which the tag-based searches read;
 * another form of the unit search takes a list of handles instead and needs no tags. Objects are
 * returned as pointers and units as handles, so finding nothing means a null pointer or an empty
 * handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/IProxyId.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using namespace MainProject;
using Engine::Vector3;
using Helpers::DistanceExtensions;
using UnitPart::UnitIdProxy;

// A scene object that is not a unit, used to show that the object search accepts it and the unit
// search passes it over.
class Thing : public Engine::Component, public virtual ISceneObject {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
};

using TestUnit = Testing::FakeUnit;

class FrameDistanceExtensions : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Current is shared state, so each test installs a new context and starts without tags
        // from an earlier one.
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    // The position is set before the object is tagged. A null tag leaves the object in the scene
    // but out of the container, so tag searches can't find it.
    template <class T>
    T& Place(Vector3 position, const ObjectTag* tag) {
        Engine::SceneObject& object = Make("thing");
        object.GetTransform().SetPosition(position);
        T& thing = object.AddComponent<T>();
        if (tag != nullptr) {
            InGameContext::Current->Container->AddTag(&thing, tag);
        }
        return thing;
    }

    ObjectTag citizen;
    ObjectTag police;
    ObjectTag other;
    std::vector<const ObjectTag*> citizenOrPolice{&citizen, &police};
};

// The nearer objects at 0.5 and 1 are untagged or carry a tag not asked for, so the police one at
// distance 3 wins over the citizen at 10. An empty tag list matches nothing.
TEST_F(FrameDistanceExtensions, ClosestObjectIsTheNearestHolderOfAnyTag) {
    Place<Thing>({10, 0, 0}, &citizen);
    Thing& near = Place<Thing>({0, 0, -3}, &police);
    Place<Thing>({0, 0, 1}, &other);
    Place<Thing>({0, 0, 0.5f}, nullptr);

    EXPECT_EQ(DistanceExtensions::GetClosestObject({}, citizenOrPolice), &near);
    EXPECT_EQ(DistanceExtensions::GetClosestObject({}, {}), nullptr);
}

TEST_F(FrameDistanceExtensions, AmongEquallyNearOnesTheFirstVisitedWins) {
    Thing& first = Place<Thing>({2, 0, 0}, &citizen);
    Thing& second = Place<Thing>({-2, 0, 0}, &citizen);
    EXPECT_EQ(DistanceExtensions::GetClosestObject({}, citizenOrPolice), &first);

    TestUnit& unitA = Place<TestUnit>({0, 0, 2}, &police);
    TestUnit& unitB = Place<TestUnit>({0, 0, -2}, &police);
    EXPECT_EQ(DistanceExtensions::GetClosestUnit({}, citizenOrPolice).Value(), &unitA);
    // Same two units at distance 2, but now the list order decides: with unitB first, unitB wins
    // the tie that unitA won through the tags.
    const std::vector<UnitIdProxy> reversed{unitB.CurrentUnitProxy(), unitA.CurrentUnitProxy()};
    EXPECT_EQ(DistanceExtensions::GetClosestUnit({}, reversed).Value(), &unitB);
    (void)second;
}

// The object at distance 0 is no unit and the unit at 1 is unavailable, so the one at 5 is found.
// Once that is unavailable too, the result is an empty handle rather than a fallback.
TEST_F(FrameDistanceExtensions, ClosestUnitSkipsUnavailableUnitsAndNonUnits) {
    Place<Thing>({0, 0, 0}, &citizen);
    TestUnit& resting = Place<TestUnit>({1, 0, 0}, &citizen);
    TestUnit& walking = Place<TestUnit>({5, 0, 0}, &citizen);
    resting.available = false;

    const UnitIdProxy found = DistanceExtensions::GetClosestUnit({}, citizenOrPolice);
    EXPECT_EQ(found.Value(), &walking);
    EXPECT_EQ(found, walking.CurrentUnitProxy());

    walking.available = false;
    EXPECT_TRUE(DistanceExtensions::GetClosestUnit({}, citizenOrPolice).IsNull());
}

TEST_F(FrameDistanceExtensions, ClosestUnitOfHandlesSkipsEmptyHandles) {
    TestUnit& recycled = Place<TestUnit>({1, 0, 0}, nullptr);
    TestUnit& far = Place<TestUnit>({9, 0, 0}, nullptr);
    const std::vector<UnitIdProxy> handles{UnitIdProxy(), recycled.CurrentUnitProxy(),
                                           far.CurrentUnitProxy()};
    // The handle was taken before the reset and no longer leads to a unit, although the object
    // itself still stands at distance 1. The search must go on to the unit at distance 9.
    recycled.ResetInObjectsPool();

    EXPECT_EQ(DistanceExtensions::GetClosestUnit({}, handles).Value(), &far);
    EXPECT_TRUE(DistanceExtensions::GetClosestUnit({}, std::vector<UnitIdProxy>{}).IsNull());
}

TEST_F(FrameDistanceExtensions, FindsNothingOutsideALevel) {
    Place<Thing>({}, &citizen);
    Place<TestUnit>({}, &citizen);
    // Without a current context there is no container to search, and both forms must return their
    // empty result even though tagged objects are still in the scene.
    InGameContext::Current.reset();
    EXPECT_EQ(DistanceExtensions::GetClosestObject({}, citizenOrPolice), nullptr);
    EXPECT_TRUE(DistanceExtensions::GetClosestUnit({}, citizenOrPolice).IsNull());
}

}  // namespace
