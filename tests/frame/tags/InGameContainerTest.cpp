/*
 * Exercises the tag registry of an `InGameContext` with plain scene objects and units: counting,
 * visiting, collecting active units, and adding and removing tags. Each test gets a fresh context
 * from `SetUp` and works on the registry through a raw pointer that the context owns. The queries
 * over several tags check that an object holding more than one of them is still seen once. Later
 * tests change tags from inside a visit, destroy a holder, and go through unit handles and the
 * enable-driven registrar.
 */
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/objects/InGameObjectBase.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/tags/ObjectTagExtensions.h"
#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "frame/units/IUnit.h"
#include "support/TestWorld.h"

namespace {

using MainProject::InGameContainer;
using MainProject::InGameContext;
using MainProject::ISceneObject;
using MainProject::ObjectTag;
using MainProject::ObjectTagExtensions;
using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::UnitIdProxy;
using ::testing::UnorderedElementsAre;

// A scene object that is no `IUnit`, so visits and queries meant for units have to leave it out.
class TagsTestThing : public Engine::Component, public virtual ISceneObject {
public:
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }
};

// Cars are opaque to the registry: it only asks whether a unit sits in one.
MainProject::CarObject* SomeCar() {
    // Only the address matters: it is non-null and stays valid, but nothing may read a car through
    // it.
    static char car;
    return reinterpret_cast<MainProject::CarObject*>(&car);
}

class TagsTestUnit : public MainProject::InGameObjectBase, public virtual IUnit {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    MainProject::CarObject* CurrentCar() const override { return car; }
    bool IsAvailable() const override { return available; }
    UnitIdProxy CurrentUnitProxy() const override { return UnitIdProxy(const_cast<TagsTestUnit&>(*this)); }

    bool available = true;
    MainProject::CarObject* car = nullptr;
};

class InGameContainerTest : public Testing::TestWorld {
protected:
    // Replacing `Current` drops the former context, so no tags carry over between tests; the
    // registry pointer has to be fetched again afterwards.
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        registry = InGameContext::Current->Container.get();
    }

    TagsTestThing& Thing(const std::string& name) { return Make(name).AddComponent<TagsTestThing>(); }
    TagsTestUnit& Unit(const std::string& name) { return Make(name).AddComponent<TagsTestUnit>(); }

    static std::string NameOf(const ISceneObject& thing) { return thing.sceneObject().Name(); }

    // Keeps repeats, so an object visited twice gives an extra name and fails the unordered
    // comparison.
    std::vector<std::string> VisitedObjects(InGameContainer::Tags tags) {
        std::vector<std::string> names;
        registry->DoForEachObject([&](ISceneObject& thing) { names.push_back(NameOf(thing)); }, tags);
        return names;
    }

    InGameContainer* registry = nullptr;
    ObjectTag citizen, police, bandit;
};

TEST_F(InGameContainerTest, QueriesOverSeveralTagsSeeEachHolderOnce) {
    TagsTestUnit& both = Unit("both");
    TagsTestUnit& plain = Unit("plain");
    TagsTestThing& noUnit = Thing("noUnit");
    registry->AddTags(&both, std::array{&citizen, &police});
    registry->AddTag(&plain, &citizen);
    registry->AddTag(&noUnit, &police);
    // `citizen` is asked for twice and `both` holds two of the tags, yet the count is 3: both,
    // plain and noUnit.
    const std::array<const ObjectTag*, 4> queried{&citizen, &police, &bandit, &citizen};

    EXPECT_EQ(registry->GetCount(queried), 3);
    EXPECT_THAT(VisitedObjects(queried), UnorderedElementsAre("both", "plain", "noUnit"));
    std::vector<std::string> units;
    registry->DoForEach([&](IUnit& unit) { units.push_back(NameOf(unit)); }, queried);
    EXPECT_THAT(units, UnorderedElementsAre("both", "plain"));
    EXPECT_EQ(registry->GetCount(&citizen), 2);
    EXPECT_TRUE(registry->GetObjectsByTag(&citizen)->Contains(&plain));
    EXPECT_FALSE(registry->GetObjectsByTag(&citizen)->Contains(&noUnit));
    EXPECT_EQ(registry->GetCount(&bandit), 0);
    // A tag nobody has ever held has no set at all, so callers must check for null before they
    // look inside.
    EXPECT_EQ(registry->GetObjectsByTag(&bandit), nullptr);
    EXPECT_EQ(registry->GetCount(InGameContainer::Tags{}), 0);
}

TEST_F(InGameContainerTest, ATagIsHeldOrNotWhoeverAddedIt) {
    TagsTestThing& thing = Thing("thing");
    registry->AddTag(&thing, &citizen);
    registry->AddTag(&thing, &citizen);
    registry->AddTag(&thing, &police);
    EXPECT_EQ(registry->GetCount(&citizen), 1);

    // One removal undoes both adds, because holding is a yes or no and not a count.
    registry->RemoveTag(&thing, &citizen);
    EXPECT_FALSE(registry->HasTag(&thing, &citizen));
    EXPECT_TRUE(registry->HasAnyTag(&thing, std::array{&bandit, &police}));
    EXPECT_FALSE(registry->HasAnyTag(&thing, InGameContainer::Tags{}));

    registry->RemoveAllTags(&thing);
    EXPECT_FALSE(registry->HasTag(&thing, &police));
    EXPECT_EQ(registry->GetCount(&police), 0);
    // A set that has become empty stays, unlike that of a never-held tag, which is null.
    ASSERT_NE(registry->GetObjectsByTag(&police), nullptr);

    TagsTestThing& stranger = Thing("stranger");
    registry->RemoveTags(&stranger, std::array{&police});
    registry->RemoveAllTags(&stranger);
    EXPECT_FALSE(registry->HasTag(&stranger, &police));
}

TEST_F(InGameContainerTest, ActiveUnitsByTagsKeepAvailableUnitsAndUnitsInCarsOnce) {
    TagsTestUnit& walking = Unit("walking");
    TagsTestUnit& driving = Unit("driving");
    TagsTestUnit& gone = Unit("gone");
    driving.available = false;
    driving.car = SomeCar();
    gone.available = false;
    for (TagsTestUnit* unit : {&walking, &driving, &gone}) {
        registry->AddTags(unit, std::array{&citizen, &police});
    }
    registry->AddTag(&Thing("bench"), &citizen);

    // Starts with a unit that does not qualify, to show that the query replaces the list's
    // contents instead of appending.
    std::vector<UnitIdProxy> found{UnitIdProxy(gone)};
    registry->GetActiveUnitsByTags(std::array{&citizen, &police}, found);
    // `walking` is available; `driving` is not, but sits in a car. `gone` is neither, and the
    // bench is no unit.
    EXPECT_THAT(found, UnorderedElementsAre(walking.CurrentUnitProxy(), driving.CurrentUnitProxy()));

    registry->GetActiveUnitsByTags(InGameContainer::Tags{}, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(InGameContainerTest, CallbacksMayChangeTagsWhileAVisitRuns) {
    std::vector<TagsTestThing*> things;
    for (int i = 0; i < 6; ++i) {
        things.push_back(&Thing("t" + std::to_string(i)));
        registry->AddTag(things.back(), &citizen);
    }
    TagsTestThing& latecomer = Thing("latecomer");
    std::vector<std::string> visited;
    // No count can be -1, so the value shows if the callback did not run.
    int nestedCount = -1;

    registry->DoForEachObject(
        [&](ISceneObject& thing) {
            visited.push_back(NameOf(thing));
            if (visited.size() == 1) {
                // Everyone else drops out, one comes in, one rejoins: none of them is visited now.
                for (TagsTestThing* other : things) {
                    if (other != &thing) {
                        registry->RemoveAllTags(other);
                    }
                }
                registry->AddTag(&latecomer, &citizen);
                // The visit order is not assumed: the one that rejoins is `things[0]`, or
                // `things[1]` when `things[0]` is being visited.
                registry->AddTag(things[0] == &thing ? things[1] : things[0], &citizen);
                // Counts the visited object, the latecomer and the rejoined one, so changes show
                // up in queries at once, even during the visit.
                nestedCount = registry->GetCount(std::array{&citizen});
            }
        },
        std::array{&citizen, &police});

    EXPECT_EQ(visited.size(), 1u);
    EXPECT_EQ(nestedCount, 3);
    EXPECT_EQ(registry->GetCount(&citizen), 3);
    std::vector<std::string> holders;
    for (ISceneObject* holder : *registry->GetObjectsByTag(&citizen)) {
        holders.push_back(NameOf(*holder));
    }
    EXPECT_EQ(holders.size(), 3u);
    // A fresh visit must agree with the holder set, so nothing of the changes made mid-visit may
    // linger.
    EXPECT_THAT(VisitedObjects(std::array{&citizen}),
                UnorderedElementsAre(holders[0], holders[1], holders[2]));
}

TEST_F(InGameContainerTest, AHolderDestroyedWithoutGivingItsTagsBackIsPassedOver) {
    TagsTestThing& kept = Thing("kept");
    TagsTestThing& doomed = Thing("doomed");
    registry->AddTag(&kept, &citizen);
    registry->AddTag(&doomed, &citizen);
    // The test does not remove the tag of `doomed`; the visit has to notice by itself that the
    // object is gone.
    Engine::SceneObject::Destroy(doomed.GetObject());
    Step();
    EXPECT_THAT(VisitedObjects(std::array{&citizen}), UnorderedElementsAre("kept"));
}

TEST_F(InGameContainerTest, TheHandleFormsOfTheHelpersIgnoreAHandleWhoseUnitWentBackToThePool) {
    TagsTestUnit& unit = Unit("unit");
    unit.Initialize();
    const UnitIdProxy oldLife = unit.CurrentUnitProxy();
    ObjectTagExtensions::AddTag(oldLife, &citizen);
    ASSERT_TRUE(ObjectTagExtensions::HasTag(oldLife, &citizen));

    // Going through the pool reset ends the life `oldLife` stands for, although the object is the
    // same.
    unit.GetObject().SetActive(false);
    unit.ResetInObjectsPool();
    unit.GetObject().SetActive(true);
    ObjectTagExtensions::AddTag(oldLife, &police);
    ObjectTagExtensions::AddTags(oldLife, std::array{&bandit});
    EXPECT_FALSE(ObjectTagExtensions::HasTag(&unit, &police));
    EXPECT_FALSE(ObjectTagExtensions::HasTag(&unit, &bandit));

    ObjectTagExtensions::AddTag(&unit, &police);
    // The tag now belongs to the new life, so removals through the old handle must not take it
    // away.
    ObjectTagExtensions::RemoveAllTags(oldLife);
    ObjectTagExtensions::RemoveTag(oldLife, &police);
    EXPECT_TRUE(ObjectTagExtensions::HasTag(&unit, &police));
    EXPECT_FALSE(ObjectTagExtensions::HasTag(oldLife, &police));
    EXPECT_FALSE(ObjectTagExtensions::HasAnyTag(oldLife, std::array{&police}));
    EXPECT_FALSE(ObjectTagExtensions::HasTag(UnitIdProxy(), &police));
    EXPECT_TRUE(ObjectTagExtensions::HasTag(unit.CurrentUnitProxy(), &police));
}

TEST_F(InGameContainerTest, TheRegistrarHoldsItsTagsWhileEnabled) {
    // Opens the inherited `activeTags` so that the test can fill it in place of scene data.
    struct Registrar : MainProject::ObjectTagRegistrarOnEnable {
        void SetTags(std::vector<const ObjectTag*> tags) { activeTags = std::move(tags); }
    };
    Engine::SceneObject& object = Make("bench");
    // Off while the tags are set, since the enable is what registers them.
    object.SetActive(false);
    Registrar& registrar = object.AddComponent<Registrar>();
    registrar.SetTags({&citizen, &police});

    object.SetActive(true);
    EXPECT_TRUE(registry->HasTag(&registrar, &police));
    EXPECT_EQ(registry->GetCount(std::array{&citizen, &police}), 1);

    // Disables the component alone; the object stays on, and the tags still have to go.
    registrar.SetEnabled(false);
    EXPECT_FALSE(registry->HasAnyTag(&registrar, std::array{&citizen, &police}));
}

}  // namespace
