/*
 * Checks the zone that sells repairs of a damaged structure. A damaged fence shows a zone from the
 * pool, whose block displays the price of the missing health; a player standing still in it pays
 * in batches, and each payment heals the fence. The heal that makes the fence whole unbinds the
 * zone, which then shrinks and returns to the pool. The tests follow money, health and price
 * through that loop, and through damage, movement, reuse and forced hiding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/structures/StructureTestWorld.h"

namespace StructureTesting {
namespace {

using MainProject::FixableObjectBase;
using MainProject::FixableZone;

class FixableZoneTest : public StructureTestWorld {
protected:
    /// Frames between two ticks at 0.086 s a tick.
    static constexpr int TICK_FRAMES = 6;

    /// A fence damaged to `health` and its zone.
    FixableZone& DamagedFence(float health, Engine::Vector3 position = {}) {
        FixableObjectBase& fence = MakeFence(position);
        // `health` is out of 100 and must be below it: a whole fence has no zone, and the check
        // below would fail.
        SetHealth(fence, health);
        fences.push_back(&fence);
        EXPECT_NE(fence.CurrentZone(), nullptr);
        return *fence.CurrentZone();
    }
    static int Price(const FixableZone& zone) { return zone.Block()->CurrentCount(); }

    // Kept in the order made; its size also spaces the next fence, 10 units per fence, so that
    // zones do not overlap.
    std::vector<FixableObjectBase*> fences;
};

TEST_F(FixableZoneTest, ThePriceIsTheMissingShareOfTheFullPriceInFloat32) {
    struct Case {
        const char* name;
        float health;
        int price;
    };
    // The price is the missing share times 20, cut to a whole number, but at least 1 while
    // anything is missing. For 60 % exact arithmetic gives 8, yet in float32 1 - 0.6 lies just
    // below 0.4, the product just below 8, and the cut leaves 7. For 99 % the share is worth 0.2
    // and costs 1.
    const Case cases[] = {
        {"55 %", 55, 9}, {"60 %", 60, 7},   {"90 %", 90, 2},   {"99 %", 99, 1},
        {"95 %", 95, 1}, {"broken", 0, 20}, {"whole", 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixableZone::RepairPrice(c.health, 100, 20), c.price) << c.name;
    }
    // The shown block follows every change of the structure, damage included.
    FixableZone& zone = DamagedFence(55);
    EXPECT_EQ(Price(zone), 9);
    Damage(*fences[0], 25);
    EXPECT_EQ(Price(zone), 14) << "damage during the repair raises the price at once";
}

TEST_F(FixableZoneTest, StandingStillPaysBatchByBatchUntilTheStructureIsWhole) {
    struct Case {
        const char* name;
        float health;
        int paid;  // money taken in all
    };
    // 60 %: 7 heals 35 % (to 95 %), whose price is 1 more; 55 %: 9 heals exactly the missing 45 %.
    const Case cases[] = {{"55 %", 55, 9}, {"60 %", 60, 8}, {"99 %", 99, 1}};
    for (const Case& c : cases) {
        GiveMoney(100 - Money());
        FixableZone& zone = DamagedFence(c.health, {10.0f * static_cast<float>(fences.size()), 0, 0});
        FixableObjectBase& fence = *fences.back();
        StandIn(zone);
        Step(Frames(3));
        EXPECT_EQ(Money(), 100 - c.paid) << c.name;
        EXPECT_FLOAT_EQ(HealthOf(fence).CurrentHealth(), 100) << c.name << ": the heal is capped";
        EXPECT_TRUE(fence.IsFixed()) << c.name;
        EXPECT_EQ(fence.CurrentZone(), nullptr) << c.name;
    }
}

TEST_F(FixableZoneTest, BatchesGrowWhileStillAndMovingResetsThem) {
    GiveMoney(1);
    FixableZone& zone = DamagedFence(0);  // price 20
    StandIn(zone);
    Step(Frames(0.5f));
    EXPECT_EQ(Money(), 0) << "one a tick, never below 0";
    EXPECT_EQ(Price(zone), 19);

    GiveMoney(100);
    Step(Frames(0.9f));  // the time stood with no money does not count: the next tick is past 1 s
    const int beforeTick = Money();
    // One tick's worth of frames, so exactly one batch falls between the two readings.
    Step(TICK_FRAMES);
    EXPECT_EQ(beforeTick - Money(), 5) << "the first tick past 1 s takes a batch of 5";

    const int beforeMoving = Money();
    playerMover->velocity = {1, 0, 0};
    Step(Frames(0.5f));
    EXPECT_EQ(Money(), beforeMoving) << "a moving unit pays nothing";
    playerMover->velocity = {};
    Step(1);
    EXPECT_EQ(Money(), beforeMoving - 1) << "standing again starts over at 1";
}

// A table row of 0 or less would stall the repair: such a row takes one a tick.
TEST_F(FixableZoneTest, ABatchRowOfNoneOrLessPaysAsARowOfOne) {
    std::vector<int> paid;
    // The row of 1 goes first because its sum is what the other two are measured against.
    for (const int count : {1, 0, -3}) {
        // The world's repair zone with a one-row table (its rows hold no brackets of their own).
        std::string zone = ZONE_TEMPLATE;
        const size_t table = zone.find('[', zone.find("\"unloadingsInfo\""));
        ASSERT_NE(table, std::string::npos);
        // The + 1 takes the closing bracket into the cut, as the new text brings its own pair.
        zone.replace(table, zone.find(']', table) + 1 - table,
                     R"([{"MinTime": 0, "Count": )" + std::to_string(count) + "}]");
        content.Write("templates/RepairZone", zone);
        // Drops the templates loaded so far, so that the next fence gets its zone from the text
        // just written.
        Engine::AssetDatabase::Clear();
        GiveMoney(100 - Money());
        FixableZone& repair = DamagedFence(0, {10.0f * static_cast<float>(fences.size()), 0, 0});
        StandIn(repair);
        Step(Frames(0.5f));
        paid.push_back(100 - Money());
        EXPECT_EQ(Price(repair), 20 - paid.back()) << count;
        // Takes this zone away unfinished, so it cannot charge the player during the next count.
        fences.back()->ForceDeactivate();
    }
    // More than one coin means that paying went on after the first tick; without this check three
    // stalled repairs would also be equal.
    EXPECT_GT(paid[0], 1);
    EXPECT_EQ(paid[1], paid[0]);
    EXPECT_EQ(paid[2], paid[0]);
}

TEST_F(FixableZoneTest, TheCompletingHealShowsZeroOnceAndTheZoneGoesBackToThePoolAfterItsShrink) {
    GiveMoney(100);
    FixableZone& zone = DamagedFence(99);
    FixableObjectBase& fence = *fences[0];
    int changes = 0;
    fence.OnChanged.Subscribe(&changes, [&changes] { ++changes; });
    StandIn(zone);
    // One coin is worth 5 health, more than the 1 missing, so the first payment completes the
    // repair within this frame.
    Step();
    EXPECT_TRUE(zone.IsCompleted);
    EXPECT_EQ(Price(zone), 0);
    EXPECT_EQ(zone.Structure(), nullptr) << "the structure unbound the zone inside its own heal";
    EXPECT_EQ(fence.CurrentZone(), nullptr);
    EXPECT_EQ(Money(), 99);
    EXPECT_EQ(changes, 1);

    Step(Frames(0.5f) - 1);
    EXPECT_TRUE(zone.GetObject().IsActiveSelf()) << "still shrinking";
    Step(Frames(0.1f) + 1);
    EXPECT_FALSE(zone.GetObject().IsActiveSelf());
    EXPECT_TRUE(MainProject::InGameContext::LevelObjectsPool().Contains(&zone.GetObject()));
    EXPECT_EQ(Money(), 99) << "nothing more was taken";
}

TEST_F(FixableZoneTest, AReusedZoneChargesNobodyStandingWhereItWasBefore) {
    GiveMoney(100);
    FixableZone& first = DamagedFence(50);
    StandIn(first);
    fences[0]->ForceDeactivate();  // the player stays where the zone was: no trigger exit comes
    FixableZone& reused = DamagedFence(50, {15, 0, 0});
    ASSERT_EQ(&reused, &first) << "the pool hands the same zone out again";
    // Two seconds would show a payment if the zone still remembered the player from its first use.
    Step(Frames(2));
    EXPECT_EQ(Money(), 100);
    EXPECT_FLOAT_EQ(HealthOf(*fences[1]).CurrentHealth(), 50);

    StandIn(reused);  // walking into it where it stands now does pay
    Step(2);
    EXPECT_LT(Money(), 100);
}

TEST_F(FixableZoneTest, ForceDeactivateRemovesTheZoneAtOnceAndForceActivateShowsAFreshOne) {
    FixableZone& shown = DamagedFence(40);
    FixableObjectBase& fence = *fences[0];
    fence.ForceDeactivate();
    EXPECT_EQ(fence.CurrentZone(), nullptr);
    EXPECT_FALSE(shown.GetObject().IsActiveSelf()) << "no shrink";
    EXPECT_TRUE(MainProject::InGameContext::LevelObjectsPool().Contains(&shown.GetObject()));
    EXPECT_EQ(shown.Structure(), nullptr);

    Damage(fence, 10);
    EXPECT_EQ(fence.CurrentZone(), nullptr) << "hidden by the script, damage shows nothing";

    fence.ForceActivate();
    FixableZone* fresh = fence.CurrentZone();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetObject().IsActiveSelf());
    EXPECT_EQ(fresh->Structure(), &fence);
    // 40 - 10 leaves 30 health, so 70 % of 20 is 14: damage taken while hidden is in the price of
    // the fresh zone.
    EXPECT_EQ(Price(*fresh), 14);
    EXPECT_FALSE(fresh->IsCompleted);

    FixableObjectBase& whole = MakeFence({10, 0, 0});
    whole.ForceDeactivate();
    whole.ForceActivate();
    EXPECT_EQ(whole.CurrentZone(), nullptr) << "a whole structure shows nothing";
}

}  // namespace
}  // namespace StructureTesting
