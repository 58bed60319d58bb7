/*
 * Checks how units feel and remember the violence around them: fear and pleasure, the memory of
 * killers, revenge targets and the level's wanted list. The tests spawn units from templates, hurt
 * or kill some through their health, and read the stats of those left. One death can raise a
 * witness's fear, add the killer to its memory and, for a player or police witness, make the
 * killer wanted. The units share the global team controller and level context, which the fixture
 * sets up before any spawn.
 */
#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/events/WorldEventUnitDeath.h"
#include "frame/events/WorldEventsController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/stats/UnitStatsBase.h"
#include "units/stats/UnitStatsExtensions.h"
#include "units/teams/TeamController.h"
#include "units/wanted/WantedObjectsController.h"

namespace {

using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::ObjectTag;
using MainProject::UnitPart::FearCustomData;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::IUnitStats;
using MainProject::UnitPart::PleasureCustomData;
using MainProject::UnitPart::UnitObject;
using MainProject::UnitPart::UnitStatsBase;
using MainProject::UnitPart::UnitStatsExtensions;
using MainProject::UnitPart::UnitStatType;
using ::testing::ElementsAre;

/// A level with citizens, police and a player built from small templates; every unit is taken from
/// the level's pool, so deaths travel the whole way (event, pool return, new id).
class UnitStatsTest : public Testing::TestWorld {
protected:
    // Only Citizen, Police and Player get an addFearOnDeath of 1, so the fear of such a witness
    // simply counts the deaths it took notice of.
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("teams/Citizens", R"({"type": "TeamConfig"})");
        content.Write("teams/Bandits", R"({"type": "TeamConfig"})");
        content.Write("tags/Bandit", R"({"type": "ObjectTag"})");
        content.Write("tags/Undercover", R"({"type": "ObjectTag"})");
        WriteUnit("Citizen", "teams/Citizens", R"({"type": "UnitStatsCitizen", "addFearOnDeath": 1})");
        WriteUnit("Bandit", "teams/Bandits", R"({"type": "UnitStatsCitizen"})", R"(["tags/Bandit"])");
        WriteUnit("Undercover", "teams/Citizens", R"({"type": "UnitStatsCitizen"})",
                  R"(["tags/Undercover"])");
        // Three separate reasons to ignore a death: the teams of killer and victim match a listed
        // pair, the killer has the Undercover tag, or the victim has the Bandit tag. Undercover
        // units share the citizens' team, so only their tag can set them apart.
        WriteUnit("Police", "teams/Citizens", R"({"type": "UnitStatsPolicemans", "addFearOnDeath": 1,
            "ignoredInfo": [{"Killer": "teams/Bandits", "Victim": "teams/Bandits"}],
            "ignoredKillersTags": ["tags/Undercover"], "ignoredVictimsTags": ["tags/Bandit"]})");
        WriteUnit("Player", "teams/Citizens", R"({"type": "UnitStatsPlayer", "addFearOnDeath": 1,
            "ignoredKillersTags": ["tags/Undercover"]})");
        // Without a relation table every pair of different teams counts as enemies.
        Game::TeamController = std::make_unique<MainProject::TeamController>(
            static_cast<const MainProject::TeamRelationConfig*>(nullptr));
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    // The pieces are pasted into the JSON as they are, so the stats argument must be a whole
    // component object and the tags argument a whole array. Health is 10 for every unit, which
    // lets a hit of 1 wound and a hit of 1000 kill.
    void WriteUnit(const std::string& name, const std::string& team, const std::string& stats,
                   const std::string& aliveTags = "[]") {
        content.Write("templates/" + name,
                      R"({"type": "Template", "root": {"name": ")" + name +
                          R"(", "components": [{"type": "UnitObject", "defaultTeam": ")" + team +
                          R"(", "aliveTags": )" + aliveTags +
                          R"(}, {"type": "UnitHealth", "defaultMaxHealth": 10}, )" + stats + "]}}");
    }

    // The position is set only after Pop returns, so whatever the unit does while it is taken from
    // the pool does not see it yet. The result can be an object that served as another unit before
    // it died.
    UnitObject& Spawn(const std::string& name, Engine::Vector3 position = {}) {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("templates/" + name);
        Engine::SceneObject* object = InGameContext::Current->ObjectsPool->Pop(source);
        object->GetTransform().SetPosition(position);
        return *object->GetComponent<UnitObject>();
    }

    // Gives access to members beyond the interface, such as the rates and the killers memory. The
    // unit's stats must derive from UnitStatsBase, as the cast result is used unchecked.
    static UnitStatsBase& StatsOf(UnitObject& unit) { return *dynamic_cast<UnitStatsBase*>(unit.Stats()); }

    // Goes through health and never touches the stats, so targets, fear and wanted entries have to
    // come from the unit's own reaction to the damage.
    static void Hurt(UnitObject& victim, float amount, const InGameObjectIdProxy& origin) {
        HealthExtensions::DoDamage(victim.Health(), amount, origin);
    }

    // A null killer turns into an empty handle, which makes a death nobody is blamed for.
    static void Kill(UnitObject& victim, UnitObject* killer) {
        Hurt(victim, 1000, killer != nullptr ? killer->CurrentObjectProxy() : InGameObjectIdProxy());
    }

    // Returns the whole list in the controller's order, so a comparison also catches an entry that
    // should not be there.
    std::vector<int> WantedIds() const {
        std::vector<int> ids;
        for (const auto& entry : InGameContext::Current->WantedObjectsController->WantedObjects()) {
            ids.push_back(entry.Unit.Id());
        }
        return ids;
    }

    Testing::ContentFolder content;
};

// Every case runs on the same unit, and its Set overwrites what the case before left. The sum is
// clamped as well as the set value: 3 changed by -10 gives -7, which is stored as 0.
TEST_F(UnitStatsTest, MoodsReadAndWriteByTypeAndStayAtZeroOrAbove) {
    IUnitStats* stats = Spawn("Citizen").Stats();
    ASSERT_NE(stats, nullptr);
    struct Case {
        const char* name;
        UnitStatType type;
        float set;
        float change;
        float expected;
    };
    const Case cases[] = {
        {"fear set", UnitStatType::Fear, 3, 0, 3},
        {"fear set below zero", UnitStatType::Fear, -5, 0, 0},
        {"fear raised", UnitStatType::Fear, 3, 2.5f, 5.5f},
        {"fear lowered past zero", UnitStatType::Fear, 3, -10, 0},
        {"pleasure set", UnitStatType::Pleasure, 7, 0, 7},
        {"pleasure set below zero", UnitStatType::Pleasure, -1, 0, 0},
        {"pleasure lowered", UnitStatType::Pleasure, 7, -2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitStatsExtensions::Set(stats, c.type, c.set);
        UnitStatsExtensions::Change(stats, c.type, c.change);
        EXPECT_FLOAT_EQ(UnitStatsExtensions::Get(stats, c.type), c.expected);
    }
    // The setter clamps by itself, so code that bypasses the extension helpers cannot store a
    // negative mood either.
    stats->SetCurrentFear(-5);
    EXPECT_FLOAT_EQ(stats->CurrentFear(), 0.0f);
    EXPECT_TRUE(Errors().empty());
    // Missing stats read as 0 instead of failing.
    EXPECT_FLOAT_EQ(UnitStatsExtensions::Get(nullptr, UnitStatType::Fear), 0.0f);
}

TEST_F(UnitStatsTest, AnUnknownTypeIsReportedAndChangesNothing) {
    IUnitStats* stats = Spawn("Citizen").Stats();
    stats->SetCurrentFear(2);
    stats->SetCurrentPleasure(4);

    EXPECT_FLOAT_EQ(UnitStatsExtensions::Get(stats, UnitStatType::NoN), 0.0f);
    UnitStatsExtensions::Set(stats, UnitStatType::NoN, 9);
    // This value has no name, so the log shows the number. Change reports it once, not once for
    // reading and again for writing.
    UnitStatsExtensions::Change(stats, static_cast<UnitStatType>(105), 9);

    EXPECT_THAT(Errors(),
                ElementsAre("Unknown stats type: NoN", "Unknown stats type: NoN", "Unknown stats type: 105"));
    // The moods were set to different values beforehand, so a write to either one by the unknown
    // type would show up here.
    EXPECT_FLOAT_EQ(stats->CurrentFear(), 2.0f);
    EXPECT_FLOAT_EQ(stats->CurrentPleasure(), 4.0f);
}

TEST_F(UnitStatsTest, MoodsDriftOnceASecondWhileEnabled) {
    UnitObject& unit = Spawn("Citizen");
    UnitStatsBase& stats = StatsOf(unit);
    stats.SetCurrentPleasure(2.5f);
    stats.SetCurrentFear(1);

    Step(57);  // 0.95 s: no tick yet
    EXPECT_FLOAT_EQ(stats.CurrentPleasure(), 2.5f);
    // Now 63 frames, or 1.05 s, have passed, so there was exactly one tick: 2.5 - 1 = 1.5. Staying
    // 0.05 s off the full second on both sides keeps frame rounding out of the result.
    Step(6);
    EXPECT_FLOAT_EQ(stats.CurrentPleasure(), 1.5f) << "the default pleasure falls by 1 a second";
    // Three more ticks would bring 1.5 down to -1.5, but the drift stops at 0 like any other
    // change.
    Step(180);
    EXPECT_FLOAT_EQ(stats.CurrentPleasure(), 0.0f);
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 1.0f) << "the default fear does not drift";

    FearCustomData rising;
    rising.UseCustom = true;
    rising.BaseValue = 1;
    rising.PerSecond = 2;
    // No random span, so the start value and the rate can be compared exactly.
    rising.RandomOffset = 0;
    stats.InitializeCustomFear(rising);
    stats.SetEnabled(false);
    Step(120);
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 1.0f) << "a disabled unit does not drift";
    stats.SetEnabled(true);
    // The two disabled seconds are not made up for. A single tick of 2 on top of 1 gives 3, and
    // the wait for it starts anew on enabling.
    Step(63);
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 3.0f) << "one tick, one second after enabling";
}

TEST_F(UnitStatsTest, CustomDataSetsMoodsAndRatesWithinTheirRandomSpan) {
    UnitStatsBase& stats = StatsOf(Spawn("Citizen"));

    // The first field is the switch. With it off the 50 and the 3 are ignored, and pleasure keeps
    // its default rate of -1.
    stats.InitializeCustomFear(FearCustomData{false, 50, 3, 0, 4, 0});
    stats.InitializeCustomPleasure(PleasureCustomData{false, 50, 3, 0});
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 0.0f) << "without the switch nothing changes";
    EXPECT_FLOAT_EQ(stats.PleasurePerSecond(), -1.0f);

    // The offset is a share of the base value: 10 with 0.2 lies in 8 to 12, 4 with 0.5 in 2 to 6,
    // and 20 with 0.1 in 18 to 22. The draws are random, so they are repeated to give a wrong span
    // a chance to show.
    for (int draw = 0; draw < 20; ++draw) {
        stats.InitializeCustomFear(FearCustomData{true, 10, 0.5f, 0.2f, 4, 0.5f});
        stats.InitializeCustomPleasure(PleasureCustomData{true, 20, -0.25f, 0.1f});
        EXPECT_GE(stats.CurrentFear(), 8.0f);
        EXPECT_LE(stats.CurrentFear(), 12.0f);
        EXPECT_GE(stats.AddFearOnDeath(), 2.0f);
        EXPECT_LE(stats.AddFearOnDeath(), 6.0f);
        EXPECT_GE(stats.CurrentPleasure(), 18.0f);
        EXPECT_LE(stats.CurrentPleasure(), 22.0f);
    }
    // The rates are taken as given, since the random span applies to the start values and the fear
    // per death.
    EXPECT_FLOAT_EQ(stats.FearPerSecond(), 0.5f);
    EXPECT_FLOAT_EQ(stats.PleasurePerSecond(), -0.25f);

    stats.InitializeCustomFear(FearCustomData{true, -3, 0, 0, -2, 0});
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 0.0f) << "the mood is clamped";
    EXPECT_FLOAT_EQ(stats.AddFearOnDeath(), -2.0f) << "the fear per death is not";

    // The pool reset does not bring back the template's values: the pleasure rate stays at -0.25
    // and does not return to -1.
    stats.ResetInObjectsPool();
    EXPECT_FLOAT_EQ(stats.PleasurePerSecond(), -0.25f) << "the rates keep the last custom values";
    EXPECT_FLOAT_EQ(stats.AddFearOnDeath(), -2.0f);
}

// The witness stands at the origin, so the coordinates of each victim are also its distance.
TEST_F(UnitStatsTest, DeathsInRangeFrightenAndTheLastFourKillersAreRemembered) {
    UnitObject& witness = Spawn("Citizen");
    UnitStatsBase& stats = StatsOf(witness);
    UnitObject& farAway = Spawn("Citizen", {30, 0, 0});
    std::vector<int> killerIds;
    // The killers stand at 50 m and still count, so the range is measured to the victim. Five
    // killers are one more than the memory holds, which pushes out the first.
    for (int i = 0; i < 5; ++i) {
        UnitObject& killer = Spawn("Citizen", {50, 0, 0});
        killerIds.push_back(killer.CurrentObjectProxy().Id());
        Kill(Spawn("Citizen", {11.5f, 0, 0}), &killer);
    }
    // Exactly 12 m is still in range. A death without a killer adds fear but takes no place in the
    // memory, or killerIds[1] would be pushed out too.
    Kill(Spawn("Citizen", {0, 0, 12}), nullptr);
    // Out of range by half a metre, so it must add neither fear nor its killer, who would
    // otherwise end the remembered list.
    Kill(Spawn("Citizen", {12.5f, 0, 0}), &farAway);

    EXPECT_FLOAT_EQ(stats.CurrentFear(), 6.0f) << "six deaths heard, the one at 12.5 m is not";
    std::vector<int> remembered;
    for (const InGameObjectIdProxy& killer : stats.KillersMemory()) {
        remembered.push_back(killer.Id());
    }
    EXPECT_THAT(remembered, ElementsAre(killerIds[1], killerIds[2], killerIds[3], killerIds[4]));

    stats.SetCurrentPleasure(3);
    // Resetting for the pool clears both moods and the memory, so the next life of the object
    // starts without them.
    stats.ResetInObjectsPool();
    EXPECT_FLOAT_EQ(stats.CurrentFear(), 0.0f);
    EXPECT_FLOAT_EQ(stats.CurrentPleasure(), 0.0f);
    EXPECT_TRUE(stats.KillersMemory().empty());
}

TEST_F(UnitStatsTest, TheNearestRememberedKillerSkipsTheGoneAndTheExcluded) {
    UnitObject& witness = Spawn("Citizen");
    UnitObject& near = Spawn("Citizen", {2, 0, 0});
    UnitObject& tagged = Spawn("Bandit", {1, 0, 0});
    UnitObject& sameDistance = Spawn("Citizen", {-2, 0, 0});
    UnitObject& gone = Spawn("Citizen", {0.5f, 0, 0});
    // Four kills just fit the memory, so none of these killers is pushed out. The order matters
    // for the tie below: the one at +2 is remembered before the one at -2.
    for (UnitObject* killer : {&near, &tagged, &sameDistance, &gone}) {
        Kill(Spawn("Citizen", {3, 0, 0}), killer);
    }
    Kill(gone, nullptr);  // the nearest of all, but its handle is empty now
    const ObjectTag* bandit = Engine::AssetDatabase::Load<ObjectTag>("tags/Bandit");
    // Leaves out the killer at 1 m, so the two at 2 m are the nearest ones that remain.
    const std::vector<const ObjectTag*> excluded{bandit};

    EXPECT_EQ(UnitStatsExtensions::NearestKiller(witness.Stats(), {}, {}).Id(),
              tagged.CurrentObjectProxy().Id());
    EXPECT_EQ(UnitStatsExtensions::NearestKiller(witness.Stats(), {}, excluded).Id(),
              near.CurrentObjectProxy().Id())
        << "of two at the same distance the earlier stays";
    // Without stats there is no memory to search, and the answer is an empty handle.
    EXPECT_TRUE(UnitStatsExtensions::NearestKiller(nullptr, {}, {}).IsNull());
}

// Ordered comparisons with NaN are false, so a search that once took such a distance as its best
// would never replace it. The cases therefore put it first, last and in the middle, and also in
// the asking position.
TEST_F(UnitStatsTest, TheNearestRememberedKillerIsNeverOneWhoseDistanceIsNoNumber) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // An infinite distance must still win when it is the only one. A search that starts from an
    // infinite best and asks for strictly less would find nobody.
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Engine::Vector3> killers;  // in the order of their kills
        Engine::Vector3 from;
        int expected;  // index into `killers`, -1 for none
    };
    const Case cases[] = {
        {"no number remembered first", {{nan, 0, 0}, {5, 0, 0}}, {}, 1},
        {"no number remembered last", {{5, 0, 0}, {nan, 0, 0}}, {}, 0},
        {"no number between two", {{6, 0, 0}, {0, nan, 0}, {5, 0, 0}}, {}, 2},
        {"only no number", {{nan, nan, nan}}, {}, -1},
        {"asked from no number", {{1, 0, 0}}, {nan, 0, 0}, -1},
        {"infinitely far is still a distance", {{inf, 0, 0}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitObject& witness = Spawn("Citizen");
        std::vector<UnitObject*> killers;
        for (size_t i = 0; i < c.killers.size(); ++i) {
            killers.push_back(&Spawn("Citizen", {50, 0, 0}));
            Kill(Spawn("Citizen", {3, 0, 0}), killers.back());
        }
        // The killers are moved only after all the kills, so the kills alone fix the memory's
        // order and the search sees just the new positions.
        for (size_t i = 0; i < killers.size(); ++i) {
            killers[i]->GetObject().GetTransform().SetPosition(c.killers[i]);
        }

        const InGameObjectIdProxy nearest = UnitStatsExtensions::NearestKiller(witness.Stats(), c.from, {});
        if (c.expected < 0) {
            EXPECT_TRUE(nearest.IsNull()) << "picked " << nearest.Id();
        } else {
            EXPECT_EQ(nearest.Id(), killers[static_cast<size_t>(c.expected)]->CurrentObjectProxy().Id());
        }
    }
}

// The unit takes six hits of 1 against 10 health and so outlives the whole test; its own death
// would empty the set as well.
TEST_F(UnitStatsTest, RevengeTargetsLiveFromTheirFirstHitUntilTheyDieOrTheUnitIsDisabled) {
    UnitObject& unit = Spawn("Citizen");
    UnitObject& attacker = Spawn("Citizen");
    UnitObject& other = Spawn("Citizen");
    // Points at the live set, so later checks through it see each change without asking again.
    const auto* targets = unit.Stats()->RevengeTargets();
    ASSERT_NE(targets, nullptr);
    const InGameObjectIdProxy attackerHandle = attacker.CurrentObjectProxy();

    Hurt(unit, 1, attackerHandle);
    Hurt(unit, 1, attackerHandle);
    Hurt(unit, 1, InGameObjectIdProxy());
    // A heal carries an origin just like a hit does, but must not turn the healer into a target.
    HealthExtensions::DoHeal(unit.Health(), 1, other.CurrentObjectProxy());
    EXPECT_EQ(targets->size(), 1u) << "one entry per origin; no origin and heals add nothing";
    EXPECT_TRUE(targets->contains(attackerHandle));

    Kill(attacker, nullptr);
    EXPECT_TRUE(targets->empty()) << "a target that dies is dropped";
    UnitObject& reused = Spawn("Citizen");
    // The pool hands back the very same object, which is what makes the next check meaningful: the
    // new unit has a new id and must not inherit the grudge against the dead one.
    ASSERT_EQ(&reused, &attacker);
    EXPECT_FALSE(targets->contains(reused.CurrentObjectProxy()));

    Hurt(unit, 1, other.CurrentObjectProxy());
    EXPECT_EQ(targets->size(), 1u);
    EXPECT_TRUE(targets->contains(other.CurrentObjectProxy())) << "the entry the dead target left is reused";
    unit.GetObject().SetActive(false);
    EXPECT_TRUE(targets->empty()) << "disabling clears the set";
    unit.GetObject().SetActive(true);
    // Being hit after the unit is enabled again must record targets as before, so disabling does
    // not end the tracking for good.
    Hurt(unit, 1, reused.CurrentObjectProxy());
    Hurt(unit, 1, other.CurrentObjectProxy());
    EXPECT_EQ(targets->size(), 2u);
    EXPECT_TRUE(targets->contains(reused.CurrentObjectProxy()));
    Kill(reused, nullptr);
    EXPECT_EQ(targets->size(), 1u) << "a target kept in a reused entry is still dropped when it dies";
    EXPECT_TRUE(targets->contains(other.CurrentObjectProxy()));
}

// The fatal hit names an origin and also sends the unit back to the pool. Were the origin added
// after the set is cleared, the object would carry a target into its next life.
TEST_F(UnitStatsTest, TheKillingHitItselfLeavesNoTargetOnThePooledUnit) {
    UnitObject& victim = Spawn("Citizen");
    UnitObject& killer = Spawn("Citizen");
    const auto* targets = victim.Stats()->RevengeTargets();

    Kill(victim, &killer);

    EXPECT_TRUE(targets->empty());
}

TEST_F(UnitStatsTest, ThePlayerAndThePoliceMakeWitnessedKillersWanted) {
    struct Case {
        const char* name;
        const char* witness;
        const char* killer;
        const char* victim;
        bool wanted;
        float fear;
    };
    // An ignored death leaves no trace at all: the killer is not wanted and the witness feels no
    // fear. The half pair shows that both teams of an ignored pair must match, since a bandit
    // killing a citizen still counts.
    const Case cases[] = {
        {"player sees a kill", "Player", "Citizen", "Citizen", true, 1},
        {"player ignores a tagged killer", "Player", "Undercover", "Citizen", false, 0},
        {"police sees a kill", "Police", "Citizen", "Citizen", true, 1},
        {"police ignores a team pair", "Police", "Bandit", "Bandit", false, 0},
        {"police ignores a tagged killer", "Police", "Undercover", "Citizen", false, 0},
        {"police ignores a tagged victim", "Police", "Citizen", "Bandit", false, 0},
        {"police does not ignore a half pair", "Police", "Bandit", "Citizen", true, 1},
        {"a citizen only fears", "Citizen", "Citizen", "Citizen", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitObject& witness = Spawn(c.witness);
        UnitObject& killer = Spawn(c.killer, {1, 0, 0});
        // Taken while the killer lives, because a unit loses its id when it dies.
        const int killerId = killer.CurrentUnitProxy().Id();
        Kill(Spawn(c.victim, {2, 0, 0}), &killer);

        EXPECT_EQ(WantedIds() == std::vector<int>{killerId}, c.wanted);
        EXPECT_FLOAT_EQ(witness.Stats()->CurrentFear(), c.fear);
        // A player or police witness left alive would react to the next case's kill too. The
        // killer's death also has to take it off the wanted list.
        witness.Kill(InGameObjectIdProxy());
        killer.Kill(InGameObjectIdProxy());
        EXPECT_TRUE(WantedIds().empty());
    }
}

// No third unit is spawned, so the entry can only come from the player's own stats noticing the
// death it caused.
TEST_F(UnitStatsTest, ThePlayersOwnKillMakesThePlayerWanted) {
    UnitObject& player = Spawn("Player");

    Kill(Spawn("Citizen", {1, 0, 0}), &player);

    EXPECT_THAT(WantedIds(), ElementsAre(player.CurrentUnitProxy().Id()));
    EXPECT_TRUE(player.IsPlayer());
}

}  // namespace
