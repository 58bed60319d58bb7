/*
 * Plays whole get-in and get-out interactions with the shipped player unit and cars assembled in
 * code. An interaction is started with a unit and, to get in, a car; frames are then stepped while
 * the unit walks to a door, the door swings and the unit slides into the seat. The tests look at
 * the state at the start, in the middle and after the end: the car's driver, its body and trigger,
 * the doors and the unit's disabled flag. They also cover refusals, a change of car, a unit killed
 * on the way, the on-screen button and a parked placeholder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/cars/BaseCarInputProvider.h"
#include "citylife/cars/CarInteractionHelper.h"
#include "citylife/cars/CarObject.h"
#include "citylife/cars/CarObjectStatic.h"
#include "citylife/cars/InteractionGetInCar.h"
#include "citylife/cars/InteractionGetInCarTrigger.h"
#include "citylife/cars/InteractionGetOutOfCar.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FieldReader.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "support/ShippedContentWorld.h"
#include "units/UnitObject.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"

namespace Testing {
namespace {

using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::InteractionGetInCar;
using MainProject::InteractionGetOutOfCar;
using MainProject::TransmissionState;
using MainProject::UnitPart::IUnit;

// Declared ahead because the rig's factory takes the fixture, while the fixture's own helpers take
// the rig.
class InteractionGetInCarTest;

/// A car built in code: a body, the input state, a door rig with two doors, and a get-in trigger child.
struct CarTestRig {
    Engine::SceneObject* root = nullptr;
    MainProject::CarObject* car = nullptr;
    MainProject::CarInteractionHelper* helper = nullptr;
    MainProject::InteractionGetInCarTrigger* trigger = nullptr;
    MainProject::BaseCarInputProvider* input = nullptr;
    Engine::Rigidbody* body = nullptr;

    /// `withDoors` false: a car without a door rig, entered and left at once.
    static CarTestRig Make(InteractionGetInCarTest& world, Engine::Vector3 at, bool withDoors = true);
};

constexpr int SECONDS_3 = 180;  // frames of 1/60 s: longer than any walk, seat and slide here

/// The shipped player beside cars built in code, on a wide floor.
class InteractionGetInCarTest : public ShippedLevelWorld {
public:
    // A public way to make objects for CarTestRig::Make, which is not a member of the fixture.
    Engine::SceneObject& MakeObject(const std::string& name, Engine::SceneObject* parent = nullptr) {
        return Make(name, parent);
    }

protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // The floor's top lies at y 0 and reaches 40 to each side, enough for the rows of cars and
        // the distant spawn points used below.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {80, 1, 80};
        playerTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/units/Player");
        ASSERT_NE(playerTemplate, nullptr);
        // At z -20 the unit starts well outside any car's trigger, so nothing begins before a test
        // moves it.
        unit = SpawnUnit({0, 0, -20});
        Step();
    }

    IUnit* SpawnUnit(Vector3 at) {
        Engine::SceneObject* object = InGameContext::LevelObjectsPool().Pop(playerTemplate);
        object->GetTransform().SetPosition(at);
        IUnit* spawned = object->GetComponent<IUnit>();
        // Needed for the tests that get in: InteractionGetInCar::IsValid refuses a unit whose
        // stats forbid cars.
        spawned->Stats()->SetCanGetInTheCars(true);
        return spawned;
    }

    // Starts the interaction for the fixture's current unit without asking IsValid, which is left
    // to the caller. The returned pointer lets a test ask later whether the interaction has
    // completed.
    std::shared_ptr<InteractionGetInCar> GetIn(CarTestRig& rig) {
        auto entry = std::make_shared<InteractionGetInCar>(unit->CurrentUnitProxy(), rig.car);
        entry->Start();
        return entry;
    }

    // Takes no car: the interaction is given just the unit and has to find the car through it.
    std::shared_ptr<InteractionGetOutOfCar> GetOut() {
        auto exit = std::make_shared<InteractionGetOutOfCar>(unit->CurrentUnitProxy());
        exit->Start();
        return exit;
    }

    // Needs a rig with doors, since helper is null on a car made without them.
    static bool DoorOpen(const CarTestRig& rig, bool right) {
        return (right ? rig.helper->rightDoor : rig.helper->leftDoor).isOpened;
    }

    /// The car is back to what any driver can take: simulated, its trigger on, no driver, doors shut.
    static void ExpectDrivable(const CarTestRig& rig) {
        EXPECT_FALSE(rig.body->IsKinematic);
        EXPECT_TRUE(rig.trigger->IsEnabled());
        EXPECT_EQ(rig.car->Driver(), nullptr);
        // A car without a rig has no doors to check, and DoorOpen would follow a null helper.
        if (rig.helper != nullptr) {
            EXPECT_FALSE(DoorOpen(rig, false));
            EXPECT_FALSE(DoorOpen(rig, true));
        }
    }

    const Engine::Template* playerTemplate = nullptr;
    IUnit* unit = nullptr;
};

// The rig holds plain pointers and owns nothing, so it can be returned by value but must not be
// used after its objects are gone.
CarTestRig CarTestRig::Make(InteractionGetInCarTest& world, Engine::Vector3 at, bool withDoors) {
    CarTestRig rig;
    rig.root = &world.MakeObject("Car");
    rig.root->GetTransform().SetPosition(at);
    rig.body = &rig.root->AddComponent<Engine::Rigidbody>();
    // Without gravity the car stays where it is placed. At y 0.5 its box, 1 high, just reaches
    // down to the floor.
    rig.body->UseGravity = false;
    rig.root->AddComponent<Engine::BoxCollider>().Size = {1.8f, 1.0f, 4.0f};
    Engine::SceneObject& zone = world.MakeObject("GetIn", rig.root);
    auto& shape = zone.AddComponent<Engine::SphereCollider>();
    // The body is 0.9 wide to each side, so a unit 2.5 away along x stands inside this zone but
    // clear of the car.
    shape.Radius = 3.0f;
    shape.IsTrigger = true;
    if (withDoors) {
        rig.helper = &rig.root->AddComponent<MainProject::CarInteractionHelper>();
        rig.helper->leftDoor.target = &world.MakeObject("LeftDoor", rig.root);
        rig.helper->rightDoor.target = &world.MakeObject("RightDoor", rig.root);
    }
    // The car finds its trigger when it wakes, so the trigger comes first.
    rig.trigger = &zone.AddComponent<MainProject::InteractionGetInCarTrigger>();
    rig.car = &rig.root->AddComponent<MainProject::CarObject>();
    rig.input = &rig.root->AddComponent<MainProject::BaseCarInputProvider>();
    return rig;
}

TEST_F(InteractionGetInCarTest, WalkingIntoAnAutoEnterTriggerSeatsTheUnitAndTheButtonGetsItOutByTheLeftDoor) {
    CarTestRig rig = CarTestRig::Make(*this, {0, 0.5f, 0});
    rig.trigger->AutoEnter = true;
    unit->transform().SetPosition({2.5f, 0, 0});  // inside the trigger, nearer the right door
    // No interaction is created by hand here: two frames are enough for the trigger to notice the
    // unit and start the entry.
    Step(2);
    ASSERT_TRUE(DoorOpen(rig, true)) << "the nearer door opens";
    // The body is kinematic during the entry and simulated again once the driver sits. The trigger
    // stays off longer, until the driver has left.
    EXPECT_TRUE(rig.body->IsKinematic);
    EXPECT_FALSE(rig.trigger->IsEnabled());
    Step(SECONDS_3);
    EXPECT_EQ(unit->CurrentCar(), rig.car);
    EXPECT_EQ(rig.car->Driver(), unit);
    EXPECT_TRUE(unit->IsDisabled().Value());
    EXPECT_FALSE(rig.body->IsKinematic);
    EXPECT_FALSE(DoorOpen(rig, true));

    rig.trigger->AutoEnter = false;  // else the unit, back in the zone, would get in again
    // The car is set to drive off, so that the checks on gear and motor can show that getting out
    // resets them.
    rig.input->SetTransmissionState(TransmissionState::Drive);
    rig.input->SetMotorValue(1.0f);
    auto exit = GetOut();
    EXPECT_EQ(rig.input->TransmissionState(), TransmissionState::Neutral);
    EXPECT_TRUE(DoorOpen(rig, false)) << "out by the left door, whichever was used to get in";
    Step(SECONDS_3);
    EXPECT_TRUE(exit->IsCompleted());
    EXPECT_EQ(unit->CurrentCar(), nullptr);
    EXPECT_FALSE(unit->IsDisabled().Value());
    // No navigation mesh in this world: the unit stands at the unsampled left entry point.
    Vector3 off = unit->transform().Position() - rig.helper->LeftOffset();
    off.y = 0.0f;  // placed there, then it stands on the floor
    EXPECT_LT(off.Magnitude(), 0.01f);
    EXPECT_EQ(rig.input->MotorValue(), 0.0f);
    ExpectDrivable(rig);
    // The message after the check is evaluated on failure alone, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(InteractionGetInCarTest, ShortPathsAndRefusals) {
    struct Case {
        const char* name;
        bool withDoors;
        bool allowGetIn;
        bool allowGetOut;
        bool unitMayDrive;
        bool seatedAtOnce;  // expected right after Start
        bool canGetOut;
    };
    // Getting out is refused for two reasons: in the second and third rows the unit never got into
    // a car, and in the last the car itself forbids it. The rows that are refused entry keep their
    // doors, which makes no difference since nothing is started.
    const Case cases[] = {
        {"a car without a door rig is entered at once", false, true, true, true, true, true},
        {"a car that lets nobody in", true, false, true, true, false, false},
        {"a unit whose stats forbid cars", true, true, true, false, false, false},
        {"a car that lets nobody out", false, true, false, true, true, false},
    };
    float x = -30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cars stand at x -20, -10, 0 and 10. With zones of radius 3 they are far enough apart
        // not to overlap.
        CarTestRig rig = CarTestRig::Make(*this, {x += 10.0f, 0.5f, 10}, c.withDoors);
        rig.car->SetAllowGetIn(c.allowGetIn);
        rig.car->AllowGetOut = c.allowGetOut;
        unit->Stats()->SetCanGetInTheCars(c.unitMayDrive);
        const bool valid = InteractionGetInCar::IsValid(unit->CurrentUnitProxy(), rig.car);
        EXPECT_EQ(valid, c.allowGetIn && c.unitMayDrive);
        // GetIn would start the interaction regardless, so the refusal has to be respected here.
        if (valid) {
            GetIn(rig);
        }
        // No frame is stepped after the start, so a seated unit means that the entry finished
        // inside Start.
        EXPECT_EQ(unit->CurrentCar() == rig.car, c.seatedAtOnce);
        EXPECT_EQ(InteractionGetOutOfCar::IsValid(unit->CurrentUnitProxy()), c.canGetOut);
        if (unit->CurrentCar() != nullptr) {
            // Taken out by hand, so the next case starts on foot.
            unit->SetCurrentCar(nullptr);
            rig.car->SetDriver(nullptr);
            // The flag is cleared under the token that belongs to the car interactions, not under
            // one of the test's own.
            unit->IsDisabled().SetValue(false, InteractionGetInCar::CarToken());
        }
    }
}

TEST_F(InteractionGetInCarTest, GettingIntoASecondCarLeavesTheFirstFreeForOthers) {
    // Neither car has doors, so each entry is over when GetIn returns and no frames are needed.
    CarTestRig first = CarTestRig::Make(*this, {-5, 0.5f, 10}, false);
    CarTestRig second = CarTestRig::Make(*this, {5, 0.5f, 10}, false);
    GetIn(first);
    ASSERT_EQ(first.car->Driver(), unit);
    EXPECT_FALSE(first.trigger->IsEnabled());
    // There is no exit in between: the second entry alone has to remove the driver from the first
    // car and turn its trigger back on.
    GetIn(second);
    EXPECT_EQ(first.car->Driver(), nullptr);
    EXPECT_TRUE(first.trigger->IsEnabled());
    EXPECT_EQ(second.car->Driver(), unit);
    EXPECT_EQ(unit->CurrentCar(), second.car);
}

TEST_F(InteractionGetInCarTest, AUnitThatCannotWalkStepsToTheDoorAtOnce) {
    CarTestRig rig = CarTestRig::Make(*this, {0, 0.5f, 0});
    // From x -6 the left door is nearer, and the unit would normally have to walk to it.
    unit->transform().SetPosition({-6, 0, 0});
    // A speed modifier of 0 stops the unit from walking. The car's root serves as the key under
    // which the modifier is stored.
    unit->sceneObject().GetComponent<MainProject::UnitPart::IUnitMoveController>()->SpeedModifiers().SetValue(
        0.0f, rig.root);
    auto entry = GetIn(rig);
    // No frame has passed since the start, so the unit must already have been moved to the door.
    // The height is compared as well, because the unit has had no time to settle on the floor.
    EXPECT_LT((unit->transform().Position() - rig.helper->LeftOffset()).Magnitude(), 0.01f);
    Step(60);  // the seat slide and no more
    EXPECT_TRUE(entry->IsCompleted());
    EXPECT_EQ(unit->CurrentCar(), rig.car);
}

// Kills the unit halfway through an entry and halfway through an exit. In both cases the
// interaction must end by itself, the car must be free again, and the same body taken from the
// pool must carry nothing over into its next life.
TEST_F(InteractionGetInCarTest, AUnitKilledOnTheWayLeavesTheCarDrivableAndStartsItsNextLifeClean) {
    struct Case {
        const char* name;
        bool duringExit;
    };
    const Case cases[] = {{"killed while getting in", false}, {"killed while getting out", true}};
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cars stand at x -5 and 10, so the second case is not disturbed by what is left of
        // the first.
        CarTestRig rig = CarTestRig::Make(*this, {x += 15.0f, 0.5f, 0});
        // Five to the left is outside the trigger zone, so the entry begins with a walk that is
        // still going on when the unit is killed.
        unit->transform().SetPosition(rig.root->GetTransform().Position() + Vector3(-5, 0, 0));
        // Held by the base type, because the same variable later takes the exit interaction in the
        // second case.
        std::shared_ptr<MainProject::InteractionBase> running = GetIn(rig);
        if (c.duringExit) {
            // The entry has to finish before there is anything to get out of.
            Step(SECONDS_3);
            ASSERT_EQ(unit->CurrentCar(), rig.car);
            rig.input->SetTransmissionState(TransmissionState::Drive);
            rig.input->SetMotorValue(1.0f);
            running = GetOut();
        }
        // Ten frames are a sixth of a second. The check that follows makes sure the interaction is
        // still running, as otherwise the kill would interrupt nothing.
        Step(10);
        ASSERT_FALSE(running->IsCompleted());
        // Kept apart from unit, which is replaced below, so that the respawned object can be
        // compared with the killed one.
        Engine::SceneObject& body = unit->sceneObject();
        unit->Kill(MainProject::InGameObjectIdProxy());
        Step(SECONDS_3);  // long enough for every tween and for the body to go back to the pool
        // An interrupted interaction counts as completed too, although the unit never reached its
        // goal.
        EXPECT_TRUE(running->IsCompleted());
        ExpectDrivable(rig);
        // This matters in the exit case, where the car was in Drive with motor 1. In the entry
        // case the input was never touched.
        EXPECT_EQ(rig.input->TransmissionState(), TransmissionState::Neutral);
        EXPECT_EQ(rig.input->MotorValue(), 0.0f);

        // The body back from the pool is no driver, is not hidden and is not dragged to the car.
        InGameContext::LevelObjectsPool().Push(&body);
        unit = SpawnUnit({x, 0, -20});
        // The pool must hand out the very same object, or the checks below would look at a fresh
        // body and prove nothing.
        ASSERT_EQ(&unit->sceneObject(), &body);
        // Three seconds give a leftover walk, slide or tween the time to show itself.
        Step(SECONDS_3);
        EXPECT_EQ(unit->CurrentCar(), nullptr);
        EXPECT_FALSE(unit->IsDisabled().Value());
        EXPECT_EQ(rig.car->Driver(), nullptr);
        // The car is 20 away along z, so a unit pulled towards it would soon leave this tolerance,
        // while a small settling movement is allowed.
        EXPECT_LT((unit->transform().Position() - Vector3(x, 0, -20)).Magnitude(), 0.5f);
    }
}

TEST_F(InteractionGetInCarTest, WithoutAutoEnterTheButtonFollowsTheLatestUnitAndItsClickGetsThatUnitIn) {
    Make("Main Camera").AddComponent<Engine::Camera>().IsMain = true;
    auto* hud =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/ui/UiInGame"), {})
            .GetComponent<MainProject::UiPart::UiInGame>();
    InGameContext::Current = std::make_unique<InGameContext>();  // the level's services, the HUD among them
    MainProject::UiPart::UiWorldButtons* buttons = hud->UiInteraction();
    CarTestRig rig = CarTestRig::Make(*this, {0, 0.5f, 0});
    Engine::ReadContext read("trigger");
    // The button template is given as JSON and read into the trigger's fields, the way a content
    // file would set it.
    Engine::ReadFields(*rig.trigger, Engine::Json::parse(R"({"buttonTemplate": "templates/ui/WorldButton"})"),
                       read);
    IUnit* first = unit;
    // Spawned at x 10, away from the first unit and outside the zone.
    IUnit* second = SpawnUnit({10, 0, -20});
    Step();

    struct Move {
        const char* name;
        IUnit* who;
        Vector3 to;
        IUnit* shownFor;
    };
    // The positions at x -2.5 and 2.5 are inside the zone, on either side of the car, and -12 is
    // outside. The last row is the delicate one: the first unit leaves when the button no longer
    // belongs to it, so its leaving must not take the button away.
    const Move moves[] = {
        {"the first unit walks in", first, {-2.5f, 0, 0}, first},
        {"the second walks in and takes the button over", second, {2.5f, 0, 0}, second},
        {"the first leaving leaves the second its button", first, {-12, 0, 0}, second},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        m.who->transform().SetPosition(m.to);
        // Units are moved by setting their position, and the trigger sees that in the frames that
        // follow.
        Step(2);
        EXPECT_EQ(rig.trigger->CurrentUnit(), m.shownFor);
        // One button in each row means that the second unit took it over and did not add another.
        // The click below also relies on the list not being empty.
        ASSERT_EQ(buttons->ActiveButtons().size(), 1u);
    }
    // Calls the button's action directly, without any pointer input.
    buttons->ActiveButtons().front().OnClickAction();
    Step(SECONDS_3);
    EXPECT_EQ(rig.car->Driver(), second);
    EXPECT_EQ(first->CurrentCar(), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(InteractionGetInCarTest, EnteringAParkedPlaceholderTakesAPooledCarAtItsPlace) {
    Engine::SceneObject& parked = Make("Parked");
    parked.GetTransform().SetPosition({6, 0.3f, 6});
    auto& placeholder = parked.AddComponent<MainProject::CarObjectStatic>();
    Engine::ReadContext read("placeholder");
    // The placeholder gets the path of a shipped car template, so the car taken here is a full one
    // and not a rig built in code.
    Engine::ReadFields(placeholder, Engine::Json::parse(R"({"activeCarTemplate": "templates/cars/Car"})"),
                       read);
    unit->transform().SetPosition({3, 0, 6});
    // The interaction is given the placeholder in place of a car and has to obtain the real one
    // itself when it starts.
    auto entry = std::make_shared<InteractionGetInCar>(unit->CurrentUnitProxy(), &placeholder);
    entry->Start();
    EXPECT_FALSE(parked.IsActiveSelf());
    // This is the pooled car that replaced the placeholder, and the rest of the entry is checked
    // on it.
    MainProject::CarObject* taken = entry->Car();
    ASSERT_NE(taken, nullptr);
    // Checked before any frame runs: the new car must appear exactly where the placeholder was,
    // including its height of 0.3.
    EXPECT_LT((taken->GetTransform().Position() - Vector3(6, 0.3f, 6)).Magnitude(), 0.01f);
    Step(SECONDS_3);
    EXPECT_EQ(unit->CurrentCar(), taken);
    EXPECT_EQ(taken->Driver(), unit);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace Testing
