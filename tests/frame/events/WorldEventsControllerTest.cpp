/*
 * Exercises delivery of world events through the bus, and the contents of a unit-death event.
 * Listeners are registered either globally or with a range, an event is registered, and the result
 * is read back in two ways: each listener's own received list shows how often it heard something,
 * while the shared hook log shows the order across listeners. Events are delivered before
 * RegisterEvent returns, so the checks follow it directly. A test that looks at the order of a
 * second event clears the hook log first, because entries accumulate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/ids/IProxyId.h"
#include "frame/units/IUnit.h"
#include "platform/core/Component.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"

namespace {

using namespace MainProject;
using Engine::Vector3;

class Listener : public Engine::Component, public IWorldEventReceiver {
public:
    Engine::Transform& transform() const override { return GetTransform(); }
    // Logs the name before running the callback, so the log keeps delivery order even when the
    // callback changes the bus. The stored pointers refer to events that in these tests are
    // temporaries, gone once RegisterEvent returns: count them, but don't dereference them later.
    void ReceiveWorldEvent(const WorldEventBase& event) override {
        Testing::HookLog::Add(GetObject().Name());
        received.push_back(&event);
        if (onReceive) {
            onReceive();
        }
    }

    std::vector<const WorldEventBase*> received;
    std::function<void()> onReceive;
};

using TestUnit = Testing::FakeUnit;

class FrameWorldEvents : public Testing::TestWorld {
protected:
    Listener& MakeListener(const std::string& name, Vector3 position) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Listener>();
    }

    // Both handles are left empty because the delivery tests depend on position and event type,
    // not on who died.
    WorldEventUnitDeath DeathAt(Vector3 position) {
        return WorldEventUnitDeath(position, UnitPart::UnitIdProxy(), InGameObjectIdProxy());
    }

    std::vector<std::string> Order() const { return Testing::HookLog::Entries(); }

    WorldEventsController bus;
};

// The edge itself belongs to the range: distance 5 with range 5 is heard, 5.01 is not. The
// receiver 4 units straight up has range 3.9 and would hear the event if height were ignored.
TEST_F(FrameWorldEvents, RangeReceiversHearEventsUpToTheirRangeEdge) {
    Listener& atEdge = MakeListener("edge", {5, 0, 0});
    Listener& beyond = MakeListener("beyond", {0, 0, 5.01f});
    Listener& above = MakeListener("above", {0, 4, 0});
    bus.AddReceiver(&atEdge, WorldEventType::UnitDead, 5);
    bus.AddReceiver(&beyond, WorldEventType::UnitDead, 5);
    bus.AddReceiver(&above, WorldEventType::UnitDead, 3.9f);

    bus.RegisterEvent(DeathAt({0, 0, 0}));

    EXPECT_EQ(atEdge.received.size(), 1u);
    EXPECT_TRUE(beyond.received.empty());
    EXPECT_TRUE(above.received.empty()) << "height counts in the distance";
}

TEST_F(FrameWorldEvents, RangeIsMeasuredFromWhereTheReceiverIsAtDelivery) {
    Listener& mover = MakeListener("mover", {100, 0, 0});
    // Added while 100 away with a range of 2, then moved to distance 1. A bus that stored the
    // position on registration would miss it.
    bus.AddReceiver(&mover, WorldEventType::UnitDead, 2);
    mover.GetTransform().SetPosition({1, 0, 0});
    bus.RegisterEvent(DeathAt({0, 0, 0}));
    EXPECT_EQ(mover.received.size(), 1u);
}

TEST_F(FrameWorldEvents, GlobalReceiversHearEveryEventOfTheirKindOnly) {
    Listener& far = MakeListener("far", {1000, 0, 1000});
    Listener& otherKind = MakeListener("other", {0, 0, 0});
    bus.AddReceiverGlobal(&far, WorldEventType::UnitDead);
    bus.AddReceiverGlobal(&otherKind, WorldEventType::Non);

    bus.RegisterEvent(DeathAt({0, 0, 0}));
    bus.RegisterEvent(DeathAt({-500, 3, 7}));

    EXPECT_EQ(far.received.size(), 2u);
    EXPECT_TRUE(otherKind.received.empty());
}

// Removing the first entry from [a, b, c] moves the last one into its slot, giving [c, b], so
// removal does not preserve the order of those left.
TEST_F(FrameWorldEvents, DeliversInListOrderAndRemovalSwapsTheLastEntryIn) {
    Listener& a = MakeListener("a", {});
    Listener& b = MakeListener("b", {});
    Listener& c = MakeListener("c", {});
    bus.AddReceiverGlobal(&a, WorldEventType::UnitDead);
    bus.AddReceiver(&b, WorldEventType::UnitDead, 1);
    bus.AddReceiverGlobal(&c, WorldEventType::UnitDead);
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));

    Testing::HookLog::Clear();
    bus.RemoveReceiverGlobal(&a, WorldEventType::UnitDead);
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"c", "b"}));
}

// Registrations are not merged: one global and one ranged entry for the same receiver make two
// deliveries per event.
TEST_F(FrameWorldEvents, AReceiverAddedTwiceHearsTwiceUntilOneRemoval) {
    Listener& twice = MakeListener("twice", {});
    Listener& stranger = MakeListener("stranger", {});
    bus.AddReceiverGlobal(&twice, WorldEventType::UnitDead);
    bus.AddReceiver(&twice, WorldEventType::UnitDead, 10);
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(twice.received.size(), 2u);

    // Removing a receiver that was not added changes nothing. RemoveReceiver then takes the first
    // matching entry, here the global one, even though the ranged entry was the one added through
    // AddReceiver. One more event raises the count from 2 to 3.
    bus.RemoveReceiver(&stranger, WorldEventType::UnitDead);
    bus.RemoveReceiver(&twice, WorldEventType::UnitDead);
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(twice.received.size(), 3u);
    ASSERT_EQ(bus.Receivers(WorldEventType::UnitDead).size(), 1u);
    EXPECT_FALSE(bus.Receivers(WorldEventType::UnitDead)[0].IsGlobal) << "the first entry went";
}

TEST_F(FrameWorldEvents, ReceiversChangedDuringADeliveryCountFromTheNextEvent) {
    Listener& first = MakeListener("first", {});
    Listener& second = MakeListener("second", {});
    Listener& late = MakeListener("late", {});
    bus.AddReceiverGlobal(&first, WorldEventType::UnitDead);
    bus.AddReceiverGlobal(&second, WorldEventType::UnitDead);
    // Changes the list in the middle of a delivery: [first, second] becomes [second], then
    // [second, late]. The running delivery must still reach second and must not reach late.
    // Clearing the callback has to stay the last statement, since it destroys the lambda being run
    // along with its captures.
    first.onReceive = [&] {
        bus.RemoveReceiverGlobal(&first, WorldEventType::UnitDead);
        bus.AddReceiverGlobal(&late, WorldEventType::UnitDead);
        first.onReceive = nullptr;
    };

    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"first", "second"}));

    Testing::HookLog::Clear();
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"second", "late"}));
}

TEST_F(FrameWorldEvents, ADestroyedReceiverIsPassedOver) {
    Listener& gone = MakeListener("gone", {});
    Listener& stays = MakeListener("stays", {});
    bus.AddReceiverGlobal(&gone, WorldEventType::UnitDead);
    bus.AddReceiverGlobal(&stays, WorldEventType::UnitDead);
    // The destroyed listener is deliberately not removed from the bus, so delivery itself has to
    // pass over its entry. Step lets the destruction take effect before the event is registered.
    Engine::SceneObject::Destroy(gone.GetObject());
    Step();
    bus.RegisterEvent(DeathAt({}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"stays"}));
}

TEST_F(FrameWorldEvents, AUnitDeathNamesTheVictimsCurrentLifeAsSource) {
    TestUnit& victim = Make("victim").AddComponent<TestUnit>();
    TestUnit& killer = Make("killer").AddComponent<TestUnit>();
    const UnitPart::UnitIdProxy victimHandle = victim.CurrentUnitProxy();
    const InGameObjectIdProxy killerHandle = killer.CurrentObjectProxy();

    const WorldEventUnitDeath live({1, 2, 3}, victimHandle, killerHandle);
    EXPECT_EQ(live.WorldEventType, WorldEventType::UnitDead);
    EXPECT_TRUE(Vector3::ExactlyEqual(live.Position, {1, 2, 3}));
    EXPECT_EQ(live.Source.Value(), &victim);
    EXPECT_EQ(live.Killer, killerHandle);
    EXPECT_EQ(live.Victim, victimHandle);

    victim.ResetInObjectsPool();  // back in the pool: the old handle is empty now
    // Source is resolved from the victim handle when the event is built, so it is null once that
    // life has ended. Victim and Killer keep the handles as given and still compare equal to them.
    const WorldEventUnitDeath late({}, victimHandle, killerHandle);
    EXPECT_TRUE(late.Source.IsNull());
    EXPECT_EQ(late.Victim, victimHandle);
    EXPECT_EQ(late.Killer, killerHandle);
}

}  // namespace
