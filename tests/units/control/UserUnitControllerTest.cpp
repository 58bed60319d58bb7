/*
 * Runs a UserUnitController in a small scene and checks which unit counts as the player's, where
 * the input goes and where a respawn would land. A test builds its level, usually with MakeLevel,
 * and steps one frame so that the controller starts. It then acts on the controller, the unit or a
 * zone and reads back the current record, the input root and the recorded changes. The change list
 * only grows, so the announcement made at start is entry 0 and later ones follow it. Zone names go
 * through SettingsStore, which outlives a test and is therefore reset on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "citylife/cars/CarObject.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/UnitsReport.h"
#include "units/control/RespawnZoneBase.h"
#include "units/control/UserInputController.h"
#include "units/control/UserUnitController.h"
#include "units/stats/UnitStatsPlayer.h"

namespace Testing {
namespace {

using Engine::SettingsStore;
using Engine::Vector3;
using MainProject::CarObject;
using MainProject::InGameContext;
using MainProject::RespawnZoneBase;
using MainProject::UserInputController;
using MainProject::UserUnitController;
using MainProject::UnitPart::UnitIdProxy;
using MainProject::UnitPart::UnitObject;
using MainProject::UnitPart::UnitStatsPlayer;

// The stored key is shared by every level and every build of the game: it must never change.
const std::string ZONE_KEY = "rfsznmslkc";
// Step counts frames, so waits in seconds are multiplied by this: 3 s is 180 frames.
constexpr int FRAMES_PER_SECOND = 60;

// One OnChange call, flattened into values so that it can still be compared after the controller's
// record has moved on. The car pointers are only compared, never followed.
struct Change {
    UnitIdProxy oldUnit;
    CarObject* oldCar;
    UnitIdProxy newUnit;
    CarObject* newCar;
};

// Holds the controllers, the hero and the changes as members, because the subscription made in
// MakeLevel writes to them through `this` while the test is stepping.
class UserUnitControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Must come before the level is built: a zone name left by an earlier test could otherwise
        // move the hero at start.
        SettingsStore::ResetForTests();
        // The root's name is what the report test later expects to read, so renaming it here
        // breaks that test.
        content.Write("templates/TestPlayer", R"({"type": "Template", "root": {"name": "Hero",
            "components": [{"type": "UnitStatsPlayer"}, {"type": "UnitHealth", "defaultMaxHealth": 100},
                           {"type": "BaseUnitInputProvider"}, {"type": "UnitObject"}]}})");
        // The spawn config points at the hero's own template, so a respawned player has the same
        // components as the one it replaces.
        content.Write("units/spawn/TestPlayer",
                      R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/TestPlayer"})");
    }

    void TearDown() override {
        SettingsStore::ResetForTests();
        TestWorld::TearDown();
    }

    /// The level: its two controllers, the player's unit at (1, 0, 2), the context. The controller
    /// starts on the next frame.
    void MakeLevel(bool withRespawn = true) {
        // Both controllers are added before the hero exists and find it only when the first frame
        // runs, so a test must step before it reads the record.
        input = &Make("UserInputController").AddComponent<UserInputController>();
        controller = &Make("UserUnitController").AddComponent<UserUnitController>();
        // Without the config the controller has nothing to build a new player from, and a dead
        // player's record stays as it is. Tests that look at that record pass false.
        if (withRespawn) {
            Engine::ReadContext context("test");
            Engine::ReadFields(
                *controller, Engine::Json::parse(R"({"respawnConfig": "units/spawn/TestPlayer"})"), context);
        }
        hero = SpawnHero({1, 0, 2});
        InGameContext::Current = std::make_unique<InGameContext>();
        // Subscribing before the first Step is what catches the start announcement as changes[0].
        // Later counts in the tests include it.
        controller->OnChange.Subscribe(
            this, [this](const UserUnitController::Data& old, const UserUnitController::Data& now) {
                changes.push_back({old.Unit, old.Car, now.Unit, now.Car});
            });
    }

    // Spawns from the same template each time. A second call gives a unit that differs from the
    // hero only in identity and place, which makes it a fair decoy.
    UnitObject* SpawnHero(Vector3 position) {
        Engine::InstantiateParams params;
        params.position = position;
        const Engine::Template* source =
            Engine::AssetDatabase::Load<Engine::Template>("templates/TestPlayer");
        return Engine::Instantiate(*source, params).GetComponent<UnitObject>();
    }

    // The object's name is the zone name that gets stored, and its respawn point is position plus
    // offset: (10, 0, 0) with offset (0, 0, 2) gives (10, 0, 2). The offset is turned into JSON
    // because it goes in through the same field reader as level data.
    RespawnZoneBase& MakeZone(const std::string& name, Vector3 position, Vector3 offset) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        RespawnZoneBase& zone = object.AddComponent<RespawnZoneBase>();
        Engine::ReadContext context("test");
        Engine::ReadFields(zone, Engine::Json{{"respawnOffset", {offset.x, offset.y, offset.z}}}, context);
        return zone;
    }

    // The object that currently receives the player's input, or null when nobody does.
    Engine::SceneObject* InputRoot() const { return input->CurrentInputTargetInfo().RootSceneObject.Get(); }

    ContentFolder content;
    UserInputController* input = nullptr;
    UserUnitController* controller = nullptr;
    UnitObject* hero = nullptr;
    std::vector<Change> changes;
};

TEST_F(UserUnitControllerTest, AtStartTheScenesUnitBecomesThePlayersAndTakesTheStick) {
    MakeLevel();
    // The controller starts in this frame and takes over the hero spawned by MakeLevel.
    Step(1);

    const UserUnitController::Data& current = controller->Current();
    const UnitIdProxy handle = hero->CurrentUnitProxy();
    EXPECT_TRUE(current.Unit.Equals(handle));
    EXPECT_EQ(current.Car, nullptr);
    EXPECT_EQ(current.GetUnitSceneObject(), &hero->GetObject());
    EXPECT_EQ(current.GetActiveTransform(), &hero->GetTransform());
    EXPECT_TRUE(current.IsEqual(hero));
    EXPECT_TRUE(current.IsEqual(handle));
    EXPECT_EQ(InputRoot(), &hero->GetObject());
    // With no zone stored, the respawn point begins where the unit stands.
    EXPECT_EQ(controller->RespawnPosition(), Vector3(1, 0, 2));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].oldUnit.IsNull());
    EXPECT_TRUE(changes[0].newUnit.Equals(handle));

    // Making the same unit the player's again changes nothing.
    controller->SetTarget(handle);
    // Still only the start entry: SetTarget with the unit already held must stay silent, or
    // listeners would react to a change that did not happen.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UserUnitControllerTest, OtherUnitsAreNotThePlayers) {
    MakeLevel();
    Step(1);
    // Spawned after the controller has started, so it is not taken over even though it comes from
    // the player's template.
    UnitObject* other = SpawnHero({0, 0, 0});
    const UserUnitController::Data& current = controller->Current();
    EXPECT_FALSE(current.IsEqual(other));
    EXPECT_FALSE(current.IsEqual(other->CurrentUnitProxy()));
    // The cast picks the pointer overload, since IsEqual also accepts a handle. While a player is
    // recorded, neither a null pointer nor an empty handle may match it.
    EXPECT_FALSE(current.IsEqual(static_cast<const MainProject::UnitPart::IUnit*>(nullptr)));
    EXPECT_FALSE(current.IsEqual(UnitIdProxy()));
}

TEST_F(UserUnitControllerTest, TheRunReportShowsTheRecordedPlayerOnly) {
    MakeLevel();
    Step(1);
    // The decoy gets a name of its own, so a report that picked just any unit would show.
    SpawnHero({6, 0, 6})->GetObject().SetName("Decoy");
    EXPECT_EQ(MainProject::UnitPart::PlayerReportSection()["name"], "Hero");

    controller->SetTarget(UnitIdProxy());
    // Both units are still alive here. The section turns null because the record is empty, not
    // because there is no unit left to describe.
    EXPECT_TRUE(MainProject::UnitPart::PlayerReportSection().is_null());
}

TEST_F(UserUnitControllerTest, GettingIntoAndOutOfACarMovesTheStickAndTheRespawnPoint) {
    MakeLevel();
    Step(1);
    CarObject& car = Make("Car").AddComponent<CarObject>();
    car.GetTransform().SetPosition({7, 0, 7});

    // The car is set on the unit, not on the controller, which has to hear of it from the unit and
    // switch the input at once, without a frame in between.
    hero->SetCurrentCar(&car);
    EXPECT_EQ(controller->Current().Car, &car);
    EXPECT_EQ(controller->Current().GetActiveTransform(), &car.GetTransform());
    EXPECT_EQ(InputRoot(), &car.GetObject());
    EXPECT_EQ(controller->RespawnPosition(), Vector3(1, 0, 2));  // getting in does not move it

    // Moved while inside, to a spot other than the car's (7, 0, 7). The respawn point after
    // getting out then shows that it follows the unit and not the car.
    hero->GetTransform().SetPosition({5, 0, 5});
    hero->SetCurrentCar(nullptr);
    EXPECT_EQ(controller->Current().Car, nullptr);
    EXPECT_EQ(InputRoot(), &hero->GetObject());
    EXPECT_EQ(controller->RespawnPosition(), Vector3(5, 0, 5));

    // Start, getting in, getting out. The unit is the same on both sides of the second entry; only
    // the car differs.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].oldCar, nullptr);
    EXPECT_EQ(changes[1].newCar, &car);
    EXPECT_TRUE(changes[1].oldUnit.Equals(changes[1].newUnit));
    EXPECT_EQ(changes[2].oldCar, &car);
    EXPECT_EQ(changes[2].newCar, nullptr);
}

TEST_F(UserUnitControllerTest, APlayerWhoDiedDrivingIsStillWhereItsCarIs) {
    // No respawn config, so the record is not replaced while it is being examined.
    MakeLevel(false);
    Step(1);
    CarObject& car = Make("Car").AddComponent<CarObject>();
    car.GetTransform().SetPosition({7, 0, 7});
    hero->SetCurrentCar(&car);

    hero->Kill(MainProject::InGameObjectIdProxy());

    const UserUnitController::Data& current = controller->Current();
    // The unit's handle has gone empty but the car pointer is kept, which is why the active
    // transform can still be answered, from the car.
    EXPECT_FALSE(current.Unit.HasValue());
    EXPECT_EQ(current.Car, &car);
    EXPECT_EQ(current.GetActiveTransform(), &car.GetTransform());
}

TEST_F(UserUnitControllerTest, ClearingTheTargetEmptiesTheRecordAndTheStick) {
    MakeLevel();
    Step(1);
    const UnitIdProxy handle = hero->CurrentUnitProxy();

    // An empty handle is the way to say that there is no player.
    controller->SetTarget(UnitIdProxy());

    EXPECT_TRUE(controller->Current().Unit.IsNull());
    EXPECT_EQ(controller->Current().GetActiveTransform(), nullptr);
    EXPECT_EQ(InputRoot(), nullptr);
    ASSERT_EQ(changes.size(), 2u);
    // The announcement carries the previous handle, so a listener can still tell which unit was
    // let go.
    EXPECT_TRUE(changes[1].oldUnit.Equals(handle));
    EXPECT_TRUE(changes[1].newUnit.IsNull());
    EXPECT_EQ(changes[1].newCar, nullptr);

    // The old unit's car no longer reaches the controller.
    CarObject& car = Make("Car").AddComponent<CarObject>();
    hero->SetCurrentCar(&car);
    // The count stays at start plus clearing, which shows that the controller stopped listening to
    // the old unit.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UserUnitControllerTest, NoUnitInTheSceneMeansNoPlayerAndNoAnnouncement) {
    // Built by hand because MakeLevel would spawn a hero.
    input = &Make("UserInputController").AddComponent<UserInputController>();
    controller = &Make("UserUnitController").AddComponent<UserUnitController>();
    InGameContext::Current = std::make_unique<InGameContext>();
    // Only the number of calls matters here, so a blank entry is stored for each.
    controller->OnChange.Subscribe(this, [this](const UserUnitController::Data&,
                                                const UserUnitController::Data&) { changes.push_back({}); });
    Step(1);
    EXPECT_TRUE(controller->Current().Unit.IsNull());
    EXPECT_EQ(InputRoot(), nullptr);
    EXPECT_TRUE(changes.empty());
}

TEST_F(UserUnitControllerTest, ADeadPlayerComesBackThreeSecondsLaterAtTheRespawnPosition) {
    MakeLevel();
    Step(1);
    const UnitIdProxy dead = hero->CurrentUnitProxy();
    // The level has no zone object called Square. The controller takes the name and the point as
    // given.
    controller->SetRespawnZone("Square", {4, 0, -6});

    hero->Kill(MainProject::InGameObjectIdProxy());

    // Waiting: the record keeps the dead unit's handle, gone empty.
    Step(3 * FRAMES_PER_SECOND - 6);
    EXPECT_TRUE(controller->Current().Unit.Equals(dead));
    EXPECT_FALSE(controller->Current().Unit.HasValue());
    // Dying announces nothing by itself; the next change comes with the new unit.
    EXPECT_EQ(changes.size(), 1u);

    // 174 frames have passed, or 2.9 s. Twelve more make 186, or 3.1 s, so the three-second mark
    // is straddled with six frames to spare on either side.
    Step(12);
    const UserUnitController::Data& current = controller->Current();
    ASSERT_TRUE(current.Unit.HasValue());
    // The new unit must have a handle of its own, so that handles to the dead one do not come
    // alive again.
    EXPECT_FALSE(current.Unit.Equals(dead));
    EXPECT_TRUE(current.Unit.Value()->IsPlayer());
    EXPECT_EQ(current.GetActiveTransform()->Position(), Vector3(4, 0, -6));
    EXPECT_EQ(InputRoot(), current.GetUnitSceneObject());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].oldUnit.Equals(dead));
}

TEST_F(UserUnitControllerTest, ARespawnTargetWinsOverEveryOtherPoint) {
    MakeLevel();
    Step(1);
    Engine::SceneObject& target = Make("RespawnTarget");
    target.GetTransform().SetPosition({-8, 0, 3});
    // Set before the target is registered and pointing elsewhere, so the target has something to
    // win over.
    controller->SetRespawnZone("Square", {4, 0, -6});
    controller->RegisterRespawnTarget(&target.GetTransform());
    EXPECT_EQ(controller->RespawnPosition(), Vector3(-8, 0, 3));

    hero->Kill(MainProject::InGameObjectIdProxy());
    // 186 frames, just past the three-second wait.
    Step(3 * FRAMES_PER_SECOND + 6);
    ASSERT_TRUE(controller->Current().Unit.HasValue());
    EXPECT_EQ(controller->Current().GetActiveTransform()->Position(), Vector3(-8, 0, 3));

    // Null takes the target away. The Square point (4, 0, -6) does not return, because the
    // respawned unit's own place has become the respawn point by now.
    controller->RegisterRespawnTarget(nullptr);
    EXPECT_EQ(controller->RespawnPosition(), Vector3(-8, 0, 3));  // the new unit's own position
}

TEST_F(UserUnitControllerTest, WithoutARespawnConfigTheDeadHandleStays) {
    MakeLevel(false);
    Step(1);
    const UnitIdProxy dead = hero->CurrentUnitProxy();
    hero->Kill(MainProject::InGameObjectIdProxy());
    // Five seconds, well beyond the three a respawn would take.
    Step(5 * FRAMES_PER_SECOND);
    EXPECT_TRUE(controller->Current().Unit.Equals(dead));
    EXPECT_FALSE(controller->Current().Unit.HasValue());
}

TEST_F(UserUnitControllerTest, EachNewZoneIsStoredAtOnceAndTheStoredOneIsNotWrittenAgain) {
    MakeLevel();
    Step(1);
    struct Entry {
        const char* zone;
        Vector3 point;
    };
    // A comes back after B, so it is no longer the latest zone and has to be stored again;
    // remembering every zone ever visited would fail here.
    const std::vector<Entry> walk = {{"A", {1, 0, 1}}, {"B", {2, 0, 2}}, {"A", {1, 0, 1}}};
    for (const Entry& entry : walk) {
        controller->SetRespawnZone(entry.zone, entry.point);
        SettingsStore::Reload();  // what a later start of the game would read
        EXPECT_EQ(SettingsStore::GetString(ZONE_KEY), entry.zone);
        EXPECT_EQ(controller->RespawnPosition(), entry.point);
    }

    // The zone already stored: no write and no move.
    SettingsStore::SetString(ZONE_KEY, "elsewhere");
    // The store was changed behind the controller's back. Since "elsewhere" survives, the repeat
    // is judged by the zone the controller remembers, and the new point (9, 9, 9) is dropped with
    // it.
    controller->SetRespawnZone("A", {9, 9, 9});
    EXPECT_EQ(SettingsStore::GetString(ZONE_KEY), "elsewhere");
    EXPECT_EQ(controller->RespawnPosition(), Vector3(1, 0, 1));
}

TEST_F(UserUnitControllerTest, OnlyThePlayerEnteringAZoneMovesTheRespawnPoint) {
    MakeLevel();
    Step(1);
    RespawnZoneBase& zone = MakeZone("Bridge", {10, 0, 0}, {0, 0, 2});
    // The citizen has a shape but no UnitStatsPlayer, and that component is the only difference
    // between the two bodies.
    Engine::SceneObject& citizen = Make("CitizenBody");
    Engine::BoxCollider& citizenShape = citizen.AddComponent<Engine::BoxCollider>();
    Engine::SceneObject& player = Make("PlayerBody");
    player.AddComponent<UnitStatsPlayer>();
    Engine::BoxCollider& playerShape = player.AddComponent<Engine::BoxCollider>();

    // The trigger is called directly, so no physics step or overlap is needed.
    zone.OnTriggerEnter(citizenShape);
    EXPECT_FALSE(SettingsStore::HasKey(ZONE_KEY));

    zone.OnTriggerEnter(playerShape);
    EXPECT_EQ(SettingsStore::GetString(ZONE_KEY), "Bridge");
    // Zone position (10, 0, 0) plus offset (0, 0, 2).
    EXPECT_EQ(controller->RespawnPosition(), Vector3(10, 0, 2));
}

TEST_F(UserUnitControllerTest, TwoZonesOfOneNameAreReportedOnceAndBothStillWork) {
    MakeLevel();
    Step(1);
    RespawnZoneBase& first = MakeZone("Gate", {0, 0, 0}, {});
    MakeZone("Gate", {30, 0, 0}, {});
    MakeZone("Yard", {50, 0, 0}, {});
    // One error for three zones: the second Gate is reported, and Yard adds nothing.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Already has a respawn with name Gate! Please, change name!");

    Engine::SceneObject& player = Make("PlayerBody");
    player.AddComponent<UnitStatsPlayer>();
    // The name clash must not disable the zone that was there first.
    first.OnTriggerEnter(player.AddComponent<Engine::BoxCollider>());
    EXPECT_EQ(SettingsStore::GetString(ZONE_KEY), "Gate");
}

TEST_F(UserUnitControllerTest, TheStoredZoneOfThisLevelPlacesThePlayerAtStart) {
    // The name is stored before the level exists, as if left by an earlier session.
    SettingsStore::SetString(ZONE_KEY, "Market");
    MakeLevel();
    // The zone has to exist before the first frame, because that is when the controller looks up
    // the stored name.
    MakeZone("Market", {20, 0, 0}, {0, 0, 1});
    Step(1);
    // The hero was spawned at (1, 0, 2) and is carried to the zone's point, (20, 0, 0) plus (0, 0,
    // 1).
    EXPECT_EQ(hero->GetTransform().Position(), Vector3(20, 0, 1));
    EXPECT_EQ(controller->RespawnPosition(), Vector3(20, 0, 1));
}

TEST_F(UserUnitControllerTest, AStoredZoneThisLevelLacksIsIgnored) {
    SettingsStore::SetString(ZONE_KEY, "Harbour");
    MakeLevel();
    MakeZone("Market", {20, 0, 0}, {});
    Step(1);
    EXPECT_EQ(hero->GetTransform().Position(), Vector3(1, 0, 2));
    EXPECT_EQ(controller->RespawnPosition(), Vector3(1, 0, 2));
    // The unknown name is kept, not erased, since the key is shared with levels that may have that
    // zone.
    EXPECT_EQ(SettingsStore::GetString(ZONE_KEY), "Harbour");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
