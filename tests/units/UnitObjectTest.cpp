/*
 * Follows pooled units through their lives: taken from the pool, hurt, killed, returned and taken
 * again. A unit object is reused, while its handle stands for one life, so most checks compare
 * what the object and an older handle show at a given moment. Death is the central path: health
 * reaching zero raises the death events, then the pool reset empties the handle and clears the
 * car, the brain and the disabled vote. Templates and configs are written as content files before
 * they are loaded, and a new game context supplies the pool and controllers.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "citylife/ai/AiController.h"
#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "frame/events/IWorldEventReceiver.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/InGameContainer.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeRegistry.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitExtensions.h"
#include "units/UnitIdProxyExtensions.h"
#include "units/UnitObject.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/teams/TeamConfig.h"

namespace {

using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::TeamConfig;
using MainProject::UnitPart::HealthChangeEventType;
using MainProject::UnitPart::HealthChangeRequest;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitExtensions;
using MainProject::UnitPart::UnitHealth;
using MainProject::UnitPart::UnitIdProxy;
using MainProject::UnitPart::UnitIdProxyExtensions;
using MainProject::UnitPart::UnitObject;
using ::testing::ElementsAre;

/// Hears every unit death of the level and notes what the victim's handle still showed.
class DeathWitness : public Engine::Component, public MainProject::IWorldEventReceiver {
public:
    Engine::Transform& transform() const override { return GetTransform(); }
    void ReceiveWorldEvent(const MainProject::WorldEventBase& event) override {
        // The cast is unchecked and holds because the witness is registered for unit deaths alone;
        // adding another event type would need a check of the type here.
        const auto& death = static_cast<const MainProject::WorldEventUnitDeath&>(event);
        lines.push_back(std::string("world ") + (death.Victim.HasValue() ? "victim live" : "victim empty"));
    }
    // The test adds its own lines to this list too, so world events and handle events end up in
    // one sequence.
    std::vector<std::string> lines;
};

class UnitObjectTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The template refers to this team by path, so both files are written before either is
        // loaded.
        content.Write("units/teams/Citizens", R"({"type": "TeamConfig"})");
        content.Write("templates/Citizen", R"({"type": "Template", "root": {"name": "Citizen",
            "components": [{"type": "UnitObject", "defaultTeam": "units/teams/Citizens"},
                           {"type": "UnitHealth", "defaultMaxHealth": 80}]}})");
        citizen = Engine::AssetDatabase::Load<Engine::Template>("templates/Citizen");
        citizens = Engine::AssetDatabase::Load<TeamConfig>("units/teams/Citizens");
        // A fatal failure in SetUp makes googletest skip the test body, which keeps the tests from
        // using a null template or pool.
        ASSERT_NE(citizen, nullptr);
        // The context is global and replaced for each test; the pool has to be fetched after this,
        // from the new one.
        InGameContext::Current = std::make_unique<InGameContext>();
        pool = InGameContext::Current->ObjectsPool;
        ASSERT_NE(pool, nullptr);
    }

    // Dereferences the component without a check, which the template allows because it lists a
    // UnitObject.
    UnitObject& Spawn() {
        Engine::SceneObject* object = pool->Pop(citizen);
        return *object->GetComponent<UnitObject>();
    }

    static UnitHealth& HealthOf(UnitObject& unit) { return *unit.GetObject().GetComponent<UnitHealth>(); }

    // Passes an empty proxy as the source, for tests in which the killer does not matter.
    static void Damage(UnitObject& unit, float amount) {
        HealthExtensions::DoDamage(&HealthOf(unit), amount, InGameObjectIdProxy());
    }

    Testing::ContentFolder content;
    const Engine::Template* citizen = nullptr;
    const TeamConfig* citizens = nullptr;
    Shared::ObjectsPool* pool = nullptr;
};

TEST_F(UnitObjectTest, ATakenUnitIsAliveListedAvailableWithItsTeamAndFullHealth) {
    UnitObject& unit = Spawn();
    const UnitIdProxy handle = unit.CurrentUnitProxy();

    EXPECT_TRUE(unit.IsAlive());
    EXPECT_TRUE(unit.IsAvailable());
    EXPECT_TRUE(UnitIdProxyExtensions::IsAvailable(handle));
    EXPECT_EQ(unit.Team(), citizens);
    EXPECT_FLOAT_EQ(HealthOf(unit).CurrentHealth(), 80.0f);
    EXPECT_TRUE(InGameContext::Current->Container->ActiveUnits.contains(handle));
    // A handle can be compared with the object it stands for, which later shows whether it still
    // belongs to that unit's current life.
    EXPECT_TRUE(handle.Equals(&unit));
    // A default-made handle refers to no unit and has to answer false.
    EXPECT_FALSE(UnitIdProxyExtensions::IsAvailable(UnitIdProxy()));
}

TEST_F(UnitObjectTest, OnlyAHealthOfZeroOrLessKills) {
    UnitObject& unit = Spawn();
    int deaths = 0;
    unit.OnDead().Subscribe(this, [&](const UnitIdProxy&, const InGameObjectIdProxy&) { ++deaths; });

    // Leaves 0.5 of 80 health, so rounding to whole points would be caught.
    Damage(unit, 79.5f);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(unit.IsAvailable());

    // Reaches zero by setting the value and not by damage, so death must depend on the resulting
    // health and not on the kind of change.
    HealthChangeRequest toZero{HealthChangeEventType::Set, 0, InGameObjectIdProxy(), {}, {}};
    HealthOf(unit).DoChange(toZero);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitObjectTest, AUnitDiesOnceAndGoesBackToThePoolOnce) {
    UnitObject& unit = Spawn();
    UnitObject& killerUnit = Spawn();
    const InGameObjectIdProxy killer = killerUnit.CurrentObjectProxy();
    std::vector<std::string> heard;
    unit.OnDead().Subscribe(this, [&](const UnitIdProxy&, const InGameObjectIdProxy& by) {
        heard.push_back(by == killer ? "dead by killer" : "dead by someone else");
    });

    // The first call already kills, 500 against 80 health. The explicit kill and the further
    // damage then hit a unit that is back in the pool, and neither may raise a second death.
    HealthExtensions::DoDamage(&HealthOf(unit), 500, killer);
    unit.Kill(killer);
    Damage(unit, 10);

    EXPECT_THAT(heard, ElementsAre("dead by killer"));
    EXPECT_FALSE(unit.GetObject().IsActiveSelf());
    EXPECT_FALSE(unit.IsAlive());
    // The object outlives its handle: it waits inactive in the pool with no current id.
    EXPECT_TRUE(unit.CurrentUnitProxy().IsNull());
    // A second push would have been refused with an error line.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UnitObjectTest, ADeathReachesTheHandleBeforeTheUnitTakesItsNewId) {
    UnitObject& unit = Spawn();
    DeathWitness& witness = Make("witness").AddComponent<DeathWitness>();
    // Registered before the damage, for the one event type the witness can read.
    InGameContext::Current->WorldEventsController->AddReceiverGlobal(&witness,
                                                                     MainProject::WorldEventType::UnitDead);
    // Has to be taken while the unit lives, since the object gives up this id when it returns to
    // the pool.
    const UnitIdProxy handle = unit.CurrentUnitProxy();
    std::vector<std::string>& lines = witness.lines;
    // Evaluated inside the callbacks, so every line records whether the handle still led to a unit
    // at that moment.
    const auto live = [&handle] { return handle.HasValue() ? "live" : "empty"; };
    handle.OnDead().Subscribe(this, [&](const UnitIdProxy& sender, const InGameObjectIdProxy&) {
        lines.push_back(std::string("dead ") + live() + (sender == handle ? " from handle" : ""));
    });
    handle.OnChangeIsAvailable().Subscribe(this, [&](const UnitIdProxy&, bool value) {
        lines.push_back(std::string("available ") + (value ? "true " : "false ") + live());
    });
    handle.OnChangeAlive().Subscribe(this, [&](const UnitIdProxy&, bool alive) {
        lines.push_back(std::string("alive ") + (alive ? "true " : "false ") + live());
    });

    Damage(unit, 80);

    // The order is part of the contract: death, loss of availability, the world event, then the
    // alive change. Listeners to all four can still reach the unit through the handle.
    EXPECT_THAT(lines, ElementsAre("dead live from handle", "available false live", "world victim live",
                                   "alive false live"));
    // Once the damage call has returned, the same handle is empty and no longer matches the
    // object, although the object itself still exists.
    EXPECT_FALSE(handle.HasValue());
    EXPECT_FALSE(handle.Equals(&unit));
    EXPECT_EQ(UnitExtensions::GetActiveTransform(handle), nullptr);
    EXPECT_FALSE(InGameContext::Current->Container->ActiveUnits.contains(handle));
}

TEST_F(UnitObjectTest, ARecycledUnitComesBackFreshWhileItsOldHandleStaysSilent) {
    UnitObject& unit = Spawn();
    const UnitIdProxy oldHandle = unit.CurrentUnitProxy();
    int oldHandleHeard = 0;
    oldHandle.OnChangeIsAvailable().Subscribe(this, [&](const UnitIdProxy&, bool) { ++oldHandleHeard; });
    Damage(unit, 80);
    // The death above raised an availability change of its own; clearing the count leaves just
    // what the next life might send to the old handle.
    oldHandleHeard = 0;

    UnitObject& again = Spawn();

    // The rest makes sense only if the pool gave back the same object, hence the fatal check.
    ASSERT_EQ(&again, &unit);
    const UnitIdProxy newHandle = again.CurrentUnitProxy();
    EXPECT_FALSE(newHandle.IsNull());
    // The object is the same but the id is new, so code holding the old handle cannot mistake this
    // life for the earlier one.
    EXPECT_NE(newHandle, oldHandle);
    EXPECT_TRUE(newHandle.Equals(&again));
    EXPECT_TRUE(again.IsAvailable());
    // Health was zero at death and must be filled again when the unit is taken.
    EXPECT_FLOAT_EQ(HealthOf(again).CurrentHealth(), 80.0f);
    EXPECT_EQ(oldHandleHeard, 0);
    EXPECT_FALSE(oldHandle.HasValue());

    // The new life can die again.
    int deaths = 0;
    // Subscribed through the new handle; subscriptions on the old one do not carry over, as the
    // count above shows.
    newHandle.OnDead().Subscribe(this, [&](const UnitIdProxy&, const InGameObjectIdProxy&) { ++deaths; });
    Damage(again, 80);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitObjectTest, CarChangesAreRaisedOnceAndThePoolResetReportsTheEmptyHandle) {
    UnitObject& unit = Spawn();
    CarObject& car = Make("car").AddComponent<CarObject>();
    car.GetTransform().SetPosition({5, 0, 0});
    std::vector<std::string> heard;
    unit.OnChangeCar().Subscribe(this, [&](const UnitIdProxy& handle, CarObject* now) {
        heard.push_back(std::string(now != nullptr ? "car" : "no car") +
                        (handle.IsNull() ? " null handle" : ""));
    });

    unit.SetCurrentCar(&car);
    // Setting the same car again must stay silent, which is why a single "car" is expected.
    unit.SetCurrentCar(&car);
    // While a unit has a car, its active transform is the car's.
    EXPECT_EQ(&UnitExtensions::GetActiveTransform(unit), &car.GetTransform());
    Damage(unit, 80);

    // The car is cleared by the pool reset, after the id is gone, so listeners get a null handle
    // with that last change and cannot use it to look up the unit.
    EXPECT_THAT(heard, ElementsAre("car", "no car null handle"));
    EXPECT_EQ(unit.CurrentCar(), nullptr);
}

TEST_F(UnitObjectTest, TheDisabledSwitchHidesOnlyALiveUnit) {
    UnitObject& unit = Spawn();
    Engine::SceneObject& owner = Make("driver seat");

    // The switch is set on behalf of an owner, and the same owner has to withdraw the vote to
    // bring the unit back.
    unit.IsDisabled().SetValue(true, owner);
    EXPECT_FALSE(unit.GetObject().IsActiveSelf());
    EXPECT_FALSE(unit.IsAvailable());
    unit.IsDisabled().SetValue(false, owner);
    EXPECT_TRUE(unit.GetObject().IsActiveSelf());
    EXPECT_TRUE(unit.IsAvailable());

    unit.IsDisabled().SetValue(true, owner);
    unit.Kill(InGameObjectIdProxy());  // dies hidden: the vote goes with the pool reset
    EXPECT_FALSE(unit.IsDisabled().Value());
    unit.IsDisabled().SetValue(true, owner);
    unit.IsDisabled().SetValue(false, owner);
    // Raising and dropping the vote on a dead unit must not activate it, or an object waiting in
    // the pool would appear in the world.
    EXPECT_FALSE(unit.GetObject().IsActiveSelf());
}

}  // namespace

namespace {

// Kept apart from the fixture above because its template needs a default brain and no team.
class UnitBrainTest : public Testing::TestWorld {
protected:
    Testing::ContentFolder content;
};

TEST_F(UnitBrainTest, ATakenUnitGetsItsDefaultBrainAndLosesItOnItsWayBackToThePool) {
    content.Write("ai/Citizen", R"({"type": "BrainConfig"})");
    content.Write("ai/Police", R"({"type": "BrainConfig"})");
    content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker",
        "components": [{"type": "UnitObject", "defaultBrain": "ai/Citizen"}, {"type": "UnitHealth"}]}})");
    const auto* walker = Engine::AssetDatabase::Load<Engine::Template>("templates/Walker");
    const auto* citizenBrain = Engine::AssetDatabase::Load<MainProject::BrainConfig>("ai/Citizen");
    const auto* policeBrain = Engine::AssetDatabase::Load<MainProject::BrainConfig>("ai/Police");
    InGameContext::Current = std::make_unique<InGameContext>();
    MainProject::AiController* ai = InGameContext::Current->AiController;
    ASSERT_NE(ai, nullptr);

    auto& unit = *InGameContext::Current->ObjectsPool->Pop(walker)->GetComponent<UnitObject>();
    EXPECT_EQ(unit.CurrentBrain(), citizenBrain);
    // The size check is fatal because the next line indexes the list.
    ASSERT_EQ(ai->Brains().size(), 1u);
    // The unit is converted to the interface type before comparing, since a base class address can
    // differ from the object's own under multiple inheritance.
    EXPECT_EQ(&ai->Brains()[0]->Target(), static_cast<MainProject::ISceneObject*>(&unit));
    unit.SetCurrentBrain(citizenBrain);
    EXPECT_EQ(ai->Brains().size(), 1u) << "the same brain again registers nothing";
    // A different brain replaces the registered one: the count stays at one and the entry now
    // carries the police config.
    unit.SetCurrentBrain(policeBrain);
    ASSERT_EQ(ai->Brains().size(), 1u);
    EXPECT_EQ(&ai->Brains()[0]->Config(), policeBrain);

    // The template sets no maximum health, so the damage is far larger than a unit is expected to
    // have.
    HealthExtensions::DoDamage(unit.Health(), 1000, InGameObjectIdProxy());
    EXPECT_EQ(unit.CurrentBrain(), nullptr);
    EXPECT_TRUE(ai->Brains().empty());
}

}  // namespace
