/*
 * Drives buildable zones through paying, completion, saving and switching off and on. A test makes
 * a zone with a price, calls Enter to put the player inside, and steps frames while the zone moves
 * currency from the wallet into its blocks in timed batches. StepToNextBatch and Batches turn that
 * into a list of amounts, read from the drop in the zone's remaining price. Fake buildings and
 * decorations write to a shared hook log, which shows the order of the zone's calls, and
 * RestartLevel replays a level from its saved files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/building/BuildTestWorld.h"
#include "economy/building/IBuildingBase.h"
#include "economy/repair/PunchableElementBase.h"
#include "platform/core/Time.h"

namespace BuildTesting {
namespace {

using MainProject::BuildableInfo;
using MainProject::BuildableZone;
using MainProject::BuildableZoneSaveData;

/// A revealed building that logs what the zone asks of it.
class FakeBuilding : public Engine::Component, public MainProject::IBuildingBase {
public:
    bool AppearFromScale() const override { return appear; }
    void MakeInactive() override { Testing::HookLog::Add(GetObject().Name() + " inactive"); }
    void Activate() override { Testing::HookLog::Add(GetObject().Name() + " activate"); }
    // Answers AppearFromScale: true makes the zone grow the building from zero at the reveal,
    // false leaves it at full size.
    bool appear = false;
};

/// A decoration that logs what the zone asks of it.
class LoggedPunchable : public MainProject::PunchableElementBase {
public:
    void DoPunch() override { Testing::HookLog::Add("punch"); }
    void StopPunch() override { Testing::HookLog::Add("stop"); }
    // Must be called before the zone wakes, since a zone that loads as paid hides its decorations
    // at that point.
    void KeepOnHide() { deactivateOnHide = false; }
};

// Adds the batch counters that turn single frames into the list of amounts a zone took.
class BuildableZoneTest : public BuildTestWorld {
protected:
    /// Steps single frames until the zone takes a batch (at most `limit` frames); the batch, or 0.
    int StepToNextBatch(const BuildableZone& zone, int limit = 120) {
        for (int frame = 0; frame < limit; ++frame) {
            // Compares the zone's remaining price and not the wallet, so currency given or spent
            // elsewhere is not taken for a batch.
            const int before = zone.RemainingCount();
            Step();
            if (zone.RemainingCount() != before) {
                return before - zone.RemainingCount();
            }
        }
        // 0 means that no batch came within the limit; the default of 120 frames is two seconds at
        // 60 frames a second.
        return 0;
    }

    /// The batches taken until the zone is paid or nothing moves for two seconds.
    std::vector<int> Batches(const BuildableZone& zone) {
        std::vector<int> batches;
        // The 0 from StepToNextBatch ends the loop, so each call runs a further two seconds after
        // the last batch. That is long enough for a paid zone to shrink, reveal its buildings and
        // switch off before the caller looks at it.
        while (int batch = StepToNextBatch(zone)) {
            batches.push_back(batch);
        }
        return batches;
    }
};

TEST_F(BuildableZoneTest, AStillUnitPaysByTheBatchTableAndMovingStartsItOver) {
    SetCount(CurrencyType::Money, 1000);
    BuildableZone& zone = MakeZone("Yard", {BuildableInfo{CurrencyType::Money, 500, {}}});
    Step();
    Enter(zone);

    struct Tick {
        double stood;
        int batch;
    };
    std::vector<Tick> ticks;
    // Counted from the moment of entry, so frames / 60 is the time the unit has stood in the zone.
    int frames = 0;
    int paid = 0;
    // Frames(4.0f) is 241 frames. With a batch every six frames this takes at most 10 x 1 + 20 x 5
    // + 11 x 20 = 330, so neither the price of 500 nor the wallet of 1000 cuts a batch short.
    while (frames < Frames(4.0f)) {
        const int before = Count(CurrencyType::Money);
        Step();
        ++frames;
        if (Count(CurrencyType::Money) != before) {
            ticks.push_back({frames / 60.0, before - Count(CurrencyType::Money)});
            paid += before - Count(CurrencyType::Money);
            EXPECT_EQ(FlightsInTheAir(), static_cast<int>(ticks.size())) << "one visual a batch";
        }
    }
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front().stood, 1 / 60.0, 1e-9) << "the first batch on the first still frame";
    for (size_t k = 0; k < ticks.size(); ++k) {
        // Mirrors the default table {(0, 1), (1, 5), (3, 20)} with strict bounds: a batch at 0.92
        // s is 1, at 1.02 s it is 5, and at 3.02 s it is 20.
        const int expected = ticks[k].stood > 3.0 ? 20 : ticks[k].stood > 1.0 ? 5 : 1;
        EXPECT_EQ(ticks[k].batch, expected) << "batch " << k << " at " << ticks[k].stood << " s";
        if (k > 0) {
            // Five frames are 0.083 s, short of the 0.086 s wanted, so at 60 frames a second
            // batches come at least six frames, or 0.1 s, apart.
            EXPECT_GE(ticks[k].stood - ticks[k - 1].stood, 0.086 - 1e-6);
        }
    }
    EXPECT_EQ(Counts(zone), (std::vector<int>{500 - paid}));

    // Moving pays nothing and starts the table over.
    mover->velocity = {0.2f, 0, 0};
    // A speed of 0.2 squares to 0.04, above the 0.01 limit. The slow drift set afterwards squares
    // to 0.0025 + 0.0025 = 0.005 and counts as still. The first batch is then 1 and not 20, which
    // shows that the standing time was reset.
    const int movingFrom = Count(CurrencyType::Money);
    Step(Frames(1.0f));
    EXPECT_EQ(Count(CurrencyType::Money), movingFrom);
    mover->velocity = {0.05f, 0, 0.05f};  // below the still threshold (0.01 squared)
    EXPECT_EQ(StepToNextBatch(zone), 1);
}

TEST_F(BuildableZoneTest, BatchesAreCappedByThePriceLeftAndByTheWallet) {
    struct Case {
        const char* name;
        std::vector<BuildableZone::UnloadingInfo> table;
        int price;
        int wallet;
        std::vector<int> batches;
        int walletAfter;
    };
    // Each row gives the table, price, wallet, expected batches and the wallet afterwards. In the
    // first row 25 - 20 leaves 5, so the second batch shrinks to 5 and the wallet ends at 100 - 25
    // = 75.
    const Case cases[] = {
        {"a price of 25 with a batch of 20 takes 20 then 5", {{0, 20}}, 25, 100, {20, 5}, 75},
        {"the wallet caps the batch and never goes below 0", {{0, 20}}, 25, 3, {3}, 0},
        {"an empty table pays one a tick", {}, 3, 10, {1, 1, 1}, 7},
        {"a wallet without the currency pays nothing", {{0, 20}}, 5, 0, {}, 0},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetCount(CurrencyType::Wood, test.wallet);
        // The index gives each zone its own parent name. The save name is built from that name, so
        // one case cannot pick up the paid counts of another.
        BuildableZone& zone =
            MakeZone("Case" + std::to_string(index++), {BuildableInfo{CurrencyType::Wood, test.price, {}}},
                     [&](TestZone& made) { made.unloadingsInfo = test.table; });
        Step();
        Enter(zone);
        EXPECT_EQ(Batches(zone), test.batches);
        EXPECT_EQ(Count(CurrencyType::Wood), test.walletAfter);
        // Without the exit an unpaid zone would go on charging: the second case still wants 22
        // wood and would take it from the 10 that the third case puts in the wallet.
        Exit(zone);
    }
}

TEST_F(BuildableZoneTest, TheFirstBlockThePlayerCanPayIsPaidFirst) {
    SetCount(CurrencyType::Metal, 15);
    BuildableZone& zone = MakeZone(
        "Shed", {BuildableInfo{CurrencyType::Wood, 10, {}}, BuildableInfo{CurrencyType::Metal, 10, {}}},
        [](TestZone& made) {
            made.unloadingsInfo = {{0, 4}};
        });
    Step();
    Enter(zone);
    // There is no wood yet, so the zone passes over the first block and pays metal: 4 + 4 leaves
    // 2, and the last batch is cut to that. 15 - 10 metal stays in the wallet, and the wood block
    // is untouched.
    EXPECT_EQ(Batches(zone), (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(Counts(zone), (std::vector<int>{10, 0}));
    EXPECT_FALSE(zone.IsCompleted());

    Give(CurrencyType::Wood, 20);
    // The player never left, so the new wood is taken without another Enter.
    EXPECT_EQ(Batches(zone), (std::vector<int>{4, 4, 2}));
    EXPECT_TRUE(zone.IsCompleted());
    EXPECT_EQ(Count(CurrencyType::Wood), 10);
}

TEST_F(BuildableZoneTest, APaidZoneShrinksThenRevealsItsBuildingsThenSwitchesOff) {
    SetCount(CurrencyType::Money, 10);
    Engine::SceneObject& fire = Make("Fire");
    fire.AddComponent<FakeBuilding>();
    Engine::SceneObject& barn = Make("Barn");
    barn.AddComponent<FakeBuilding>().appear = true;
    Engine::SceneObject& fence = Make("Fence");  // a plain object
    content.Write("templates/Dust", R"({"type": "Template", "root": {"name": "Dust"}})");
    const auto* dust = Engine::AssetDatabase::Load<Engine::Template>("templates/Dust");
    TestZone& zone = MakeZone("Camp", {BuildableInfo{CurrencyType::Money, 2, {}}}, [&](TestZone& made) {
        made.unloadingsInfo = {{0, 2}};
        // The three cases of a reveal: a building that keeps its size, one that grows, and an
        // object without a building component, which the zone switches off and on itself.
        made.completeBuildings = {&fire, &barn, &fence};
        made.aditionalEffects = {{dust, &barn, nullptr}};
    });
    // Looks for an active child named Dust under the barn, the object given with the effect.
    const auto dustShown = [&barn] {
        for (const Engine::Transform* child : barn.GetTransform().Children()) {
            if (child->GetObject().Name() == "Dust" && child->GetObject().IsActiveSelf()) {
                return true;
            }
        }
        return false;
    };
    // Nothing has been stepped yet, so these calls come from the zone's own waking inside
    // MakeZone.
    EXPECT_EQ(Testing::HookLog::Entries(), (std::vector<std::string>{"Fire inactive", "Barn inactive"}));
    EXPECT_TRUE(fire.IsActiveSelf()) << "a building shows its own unbuilt state";
    EXPECT_FALSE(fence.IsActiveSelf());
    // Cleared so that the first entry seen from here on marks the reveal.
    Testing::HookLog::Clear();
    int changes = 0;
    zone.OnChange.Subscribe(this, [&changes] { ++changes; });
    // Waits out the zone's own growth; otherwise a scale below 1 later on could mean growing as
    // well as shrinking.
    Step(Frames(zone.hideDelay));  // the zone has grown in
    Enter(zone);

    // The table's batch of 2 covers the whole price, so this one step completes the zone and the
    // timing below starts from it.
    ASSERT_EQ(StepToNextBatch(zone), 2);
    EXPECT_TRUE(zone.IsCompleted());
    EXPECT_EQ(changes, 1);
    const double paidAt = Engine::Time::GameTime();
    Step(Frames(0.25f));
    EXPECT_LT(zone.GetTransform().LocalScale().x, 1.0f) << "shrinking";
    EXPECT_TRUE(Testing::HookLog::Entries().empty()) << "nothing revealed before 0.5 s";
    EXPECT_FALSE(dustShown());
    EXPECT_FALSE(fence.IsActiveSelf());

    // Stops on the frame that logs the first activation, so the scales below are read just as
    // growth begins; the 2 s bound ends the loop if nothing is revealed.
    while (Testing::HookLog::Entries().empty() && Engine::Time::GameTime() - paidAt < 2) {
        Step();
    }
    // The margin of one and a half frames, 0.025 s, allows for the delay ending between two
    // frames.
    EXPECT_NEAR(Engine::Time::GameTime() - paidAt, 0.5, 1.5 / 60);
    EXPECT_EQ(Testing::HookLog::Entries(), (std::vector<std::string>{"Fire activate", "Barn activate"}));
    EXPECT_TRUE(fence.IsActiveSelf());
    EXPECT_TRUE(dustShown()) << "the effects play with the reveal";
    EXPECT_FLOAT_EQ(fire.GetTransform().LocalScale().x, 1.0f) << "the fire does not grow";
    EXPECT_LT(barn.GetTransform().LocalScale().x, 0.2f) << "the barn grows from zero";
    EXPECT_LT(fence.GetTransform().LocalScale().x, 0.2f) << "a plain object always grows";
    EXPECT_TRUE(zone.GetObject().IsActiveSelf());

    while (zone.GetObject().IsActiveSelf() && Engine::Time::GameTime() - paidAt < 2) {
        Step();
    }
    EXPECT_NEAR(Engine::Time::GameTime() - paidAt, 0.6, 1.5 / 60) << "off 0.1 s after the reveal";
    EXPECT_FLOAT_EQ(zone.GetTransform().LocalScale().x, 0.0f);
    // Neither the reveal nor the switch-off raises OnChange again; the one change was the payment.
    EXPECT_EQ(changes, 1);
    // The callback holds a reference to the local counter, so it has to go before the test body
    // returns and the zone is torn down.
    zone.OnChange.UnsubscribeAll(this);
}

TEST_F(BuildableZoneTest, ThePunchQueueHoldsAtMostTwoPunches) {
    SetCount(CurrencyType::Money, 100);
    Engine::SceneObject& look = Make("Look");
    TestZone& zone = MakeZone("Punchy", {BuildableInfo{CurrencyType::Money, 50, {}}}, [&](TestZone& made) {
        made.punchTransform = &look;
        // Each punch runs for 0.3 s, rising from 1 to 1.5. Batches come faster than that, which is
        // what fills the queue.
        made.punchCurve = Engine::AnimationCurve::Linear(0, 1, 0.3f, 1.5f);
    });
    Step();
    Enter(zone);
    for (int batch = 0; batch < 6; ++batch) {
        StepToNextBatch(zone);
        EXPECT_LE(zone.PunchCount(), 2);
    }
    EXPECT_EQ(zone.PunchCount(), 2) << "batches every 0.1 s outrun punches of 0.3 s";
    // Leaving stops new batches from adding punches; two queued punches need at most 0.6 s, so 0.7
    // s is enough to empty the queue.
    Exit(zone);
    Step(Frames(0.7f));
    EXPECT_EQ(zone.PunchCount(), 0);
}

TEST_F(BuildableZoneTest, DecorationsPunchOnEveryBatchButTheLastOfABlockAndStopWhenPaid) {
    SetCount(CurrencyType::Wood, 2);
    SetCount(CurrencyType::Metal, 1);
    Engine::SceneObject& crates = Make("Crates");
    TestZone& zone = MakeZone(
        "Shed", {BuildableInfo{CurrencyType::Wood, 2, {}}, BuildableInfo{CurrencyType::Metal, 1, {}}},
        [&](TestZone& made) { made.additionalPunchables = {&crates.AddComponent<LoggedPunchable>()}; });
    Step();
    Enter(zone);
    EXPECT_EQ(Batches(zone), (std::vector<int>{1, 1, 1}));
    // Wood 2 -> 1 punches; wood reaching 0 with metal left punches nothing; metal paid stops.
    EXPECT_EQ(Testing::HookLog::Entries(), (std::vector<std::string>{"punch", "stop"}));
    EXPECT_TRUE(crates.IsActiveSelf()) << "a decoration stays while the zone shrinks";

    // Unloads the scene, so zone and crates are dead references from here on, and the test makes
    // new objects.
    RestartLevel();
    Engine::SceneObject& again = Make("Crates");
    Engine::SceneObject& kept = Make("Sign");
    LoggedPunchable& sign = kept.AddComponent<LoggedPunchable>();
    sign.KeepOnHide();
    // The same parent name and price let the new zone find the paid state saved by the first one.
    MakeZone("Shed", {BuildableInfo{CurrencyType::Wood, 2, {}}, BuildableInfo{CurrencyType::Metal, 1, {}}},
             [&](TestZone& made) {
                 made.additionalPunchables = {&again.AddComponent<LoggedPunchable>(), &sign};
             });
    Step();
    EXPECT_FALSE(again.IsActiveSelf()) << "a paid zone's decorations are gone at load";
    EXPECT_TRUE(kept.IsActiveSelf());
}

TEST_F(BuildableZoneTest, APartPaidZoneKeepsItsCountsOverARestart) {
    SetCount(CurrencyType::Wood, 3);
    SetCount(CurrencyType::Metal, 100);
    BuildableZone& zone = MakeZone(
        "Forge", {BuildableInfo{CurrencyType::Wood, 10, {}}, BuildableInfo{CurrencyType::Metal, 4, {}}});
    // The parent's name followed by a fixed ending. Changing how it is built would cut existing
    // saves off from their zones.
    EXPECT_EQ(zone.GetSaveName(), "Forgesrrbrz");
    Step();
    Enter(zone);
    // Three wood use up the wallet, then four metal pay the second block. All seven batches fall
    // within the first second of standing, so each is 1.
    EXPECT_EQ(Batches(zone), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));

    RestartLevel();
    const BuildableZone& again = MakeZone(
        "Forge", {BuildableInfo{CurrencyType::Wood, 10, {}}, BuildableInfo{CurrencyType::Metal, 4, {}}});
    Step();
    // One count per block in price order: 10 - 3 = 7 wood still to pay, and no metal.
    EXPECT_EQ(Counts(again), (std::vector<int>{7, 0}));
    EXPECT_FALSE(again.IsCompleted());
    EXPECT_TRUE(again.GetObject().IsActiveSelf());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(BuildableZoneTest, ACompletedZoneIsOffFromTheStartOfTheNextPlayWithItsBuildingsActivated) {
    SetCount(CurrencyType::Money, 5);
    BuildableZone& zone = MakeZone("Camp", {BuildableInfo{CurrencyType::Money, 1, {}}});
    Step();
    Enter(zone);
    StepToNextBatch(zone);
    ASSERT_TRUE(zone.IsCompleted());

    RestartLevel();
    // Drops entries from before the restart, leaving the calls made while the paid zone loads.
    Testing::HookLog::Clear();
    Engine::SceneObject& fire = Make("Fire");
    fire.AddComponent<FakeBuilding>();
    const BuildableZone& again = MakeZone("Camp", {BuildableInfo{CurrencyType::Money, 1, {}}},
                                          [&](TestZone& made) { made.completeBuildings = {&fire}; });
    Step();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.GetObject().IsActiveSelf());
    EXPECT_TRUE(fire.IsActiveSelf());
    // Even a paid zone first sets its building to the unbuilt state and then activates it, so
    // Activate must work straight after MakeInactive.
    EXPECT_EQ(Testing::HookLog::Entries(), (std::vector<std::string>{"Fire inactive", "Fire activate"}));
    EXPECT_FLOAT_EQ(fire.GetTransform().LocalScale().x, 1.0f) << "no grow at load";
    // 5 - 1 = 4: the currency controller lives on through the restart, so a second charge at load
    // would show here.
    EXPECT_EQ(Count(CurrencyType::Money), 4);
}

TEST_F(BuildableZoneTest, SwitchingAZoneOffAndOnKeepsWhatWasPaid) {
    SetCount(CurrencyType::Money, 3);
    TestZone& zone = MakeZone("Hut", {BuildableInfo{CurrencyType::Money, 10, {}}});
    Step();
    Enter(zone);
    EXPECT_EQ(Batches(zone), (std::vector<int>{1, 1, 1}));

    // The blocks leave the zone when it is switched off, so the zone has to hold the 10 - 3 = 7
    // left by itself, for RemainingCount and for the save below.
    zone.GetObject().SetActive(false);
    EXPECT_TRUE(zone.CurrencyBlocks().empty());
    EXPECT_EQ(zone.RemainingCount(), 7);
    // Asks for the save data directly, while the zone is off, instead of waiting for the autosave.
    zone.UpdateSavableData();
    const BuildableZoneSaveData* written =
        saves->GetSpecificData(BuildableZone::SAVE_MASK)->FindBuildableZone("Hutsrrbrz");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->EstimatedResources, (std::vector<uint16_t>{7}));

    zone.GetObject().SetActive(true);
    // The blocks are built again inside SetActive, before any frame runs, and take the kept count
    // and not the authored price of 10.
    EXPECT_EQ(Counts(zone), (std::vector<int>{7}));
    EXPECT_EQ(Count(CurrencyType::Money), 0);
}

TEST_F(BuildableZoneTest, ACompletedZoneSwitchedOnAgainStaysPaid) {
    SetCount(CurrencyType::Money, 50);
    Engine::SceneObject& fire = Make("Fire");
    fire.AddComponent<FakeBuilding>();
    TestZone& zone = MakeZone("Camp", {BuildableInfo{CurrencyType::Money, 1, {}}},
                              [&](TestZone& made) { made.completeBuildings = {&fire}; });
    Step();
    Enter(zone);
    StepToNextBatch(zone);
    // Runs past the 0.6 s at which a paid zone switches itself off.
    Step(Frames(0.7f));
    ASSERT_FALSE(zone.GetObject().IsActiveSelf());
    Testing::HookLog::Clear();

    zone.GetObject().SetActive(true);
    // The zone switches itself off again within the SetActive call, without a second shrink or
    // delay.
    EXPECT_FALSE(zone.GetObject().IsActiveSelf());
    EXPECT_TRUE(fire.IsActiveSelf());
    EXPECT_EQ(Testing::HookLog::Entries(), (std::vector<std::string>{"Fire inactive", "Fire activate"}));
    Step(Frames(1.0f));
    // 50 - 1 = 49: only the first payment was made, though the wallet could pay again.
    EXPECT_EQ(Count(CurrencyType::Money), 49);
}

TEST_F(BuildableZoneTest, AZoneSwitchedOffForgetsThePlayerInsideIt) {
    SetCount(CurrencyType::Money, 50);
    TestZone& zone = MakeZone("Hut", {BuildableInfo{CurrencyType::Money, 10, {}}});
    Step();
    Enter(zone);
    ASSERT_EQ(StepToNextBatch(zone), 1);

    // No exit comes while the zone is off: the player may be anywhere by now.
    zone.GetObject().SetActive(false);
    zone.GetObject().SetActive(true);
    // The player has not moved and stands still, so a zone that remembered its unit would take
    // more batches in this second.
    Step(Frames(1.0f));
    EXPECT_EQ(Count(CurrencyType::Money), 49);
    EXPECT_FALSE(zone.HasUnit());

    // A fresh enter is what makes the zone pay again, and the batch table starts over at 1.
    Enter(zone);
    EXPECT_EQ(StepToNextBatch(zone), 1);
}

TEST_F(BuildableZoneTest, BlocksSitAtTheOffsetsThatMatchThePrice) {
    Engine::SceneObject& anchor = Make("Anchor");
    anchor.GetTransform().SetPosition({0, 2, 0});
    const TestZone& zone = MakeZone(
        "Shed", {BuildableInfo{CurrencyType::Wood, 10, {}}, BuildableInfo{CurrencyType::Metal, 5, {}}},
        [&](TestZone& made) {
            made.currencyBlocksAnchor = &anchor;
            // The set is chosen by its number of offsets: two blocks take the second entry, and
            // (9, 9, 9) would show up if the first were used. Offsets are added to the anchor, so
            // (-1, 0, 0) from (0, 2, 0) gives (-1, 2, 0).
            made.currencyOffsets = {{false, {{9, 9, 9}}}, {false, {{-1, 0, 0}, {1, 0, 0}}}};
        });
    // No frame has been stepped, so the blocks must be made and placed while the zone wakes.
    ASSERT_EQ(zone.CurrencyBlocks().size(), 2u);
    EXPECT_EQ(zone.CurrencyBlocks()[0]->GetTransform().Position(), Engine::Vector3(-1, 2, 0));
    EXPECT_EQ(zone.CurrencyBlocks()[1]->GetTransform().Position(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(zone.CurrencyBlocks()[1]->Currency(), CurrencyType::Metal);
    EXPECT_TRUE(zone.CurrencyBlocks()[0]->PushToCache());
    EXPECT_EQ(Counts(zone), (std::vector<int>{10, 5}));
}

}  // namespace
}  // namespace BuildTesting
