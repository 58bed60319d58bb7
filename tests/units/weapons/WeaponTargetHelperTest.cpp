/*
 * Checks how a weapon's target is chosen: whether the previous one is kept, which unit or
 * flammable wins a new search, and what happens at the edge of the range. Most tests place a few
 * units around an owner at the origin and expect one certain answer. The last one changes a crowd
 * at random and compares each answer with a plain scan over the active units. No frame passes
 * between a change and the search after it, so the search has to work from current positions, ids
 * and membership.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "frame/objects/InGameObjectBase.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"
#include "units/weapons/WeaponTargetHelper.h"
#include "units/weapons/WeaponTestWorld.h"

namespace WeaponTesting {
namespace {

using Engine::Vector3;
using MainProject::FirePart::FlameState;
using MainProject::FirePart::IFlammable;
using MainProject::WeaponPart::IWeapon;
using MainProject::WeaponPart::UnitWeaponController;
using MainProject::WeaponPart::WeaponTargetData;
using MainProject::WeaponPart::WeaponTargetHelper;

/// A flammable whose flame state the test sets.
class FakeFlammable : public MainProject::InGameObjectBase, public IFlammable {
public:
    const MainProject::TeamConfig* Team() const override { return nullptr; }
    void SetTeam(const MainProject::TeamConfig*) override {}
    float HeatLevel() const override { return 0; }
    void SetHeatLevel(float) override {}
    float MaxHeatLevel() const override { return 100; }
    // Inside this class the name FlameState means this method, so the enum has to be written with
    // its full scope.
    MainProject::FirePart::FlameState FlameState() const override { return state; }

    MainProject::FirePart::FlameState state = MainProject::FirePart::FlameState::OnFire;
};

class WeaponTargetHelperTest : public WeaponTestWorld {
protected:
    // The gun reaches 2 units, the range behind the distances in most tests. The weapon pointer is
    // not renewed when a test activates another asset; such tests ask the owner for its active
    // weapon again.
    void SetUp() override {
        WeaponTestWorld::SetUp();
        gun.TargetingRange = 2;
        owner = &MakeOwner({&gun}, false);
        weapon = owner->ActiveWeapon();
    }

    std::optional<WeaponTargetData> Find(const std::optional<WeaponTargetData>& previous = std::nullopt) {
        return WeaponTargetHelper::FindAmongUnits(owner, weapon, previous);
    }

    // The direction is left at zero on purpose: a correct direction in the result must have been
    // worked out anew by the search.
    static std::optional<WeaponTargetData> Aim(TeamUnit& unit) {
        return WeaponTargetData{Vector3(), unit.CurrentObjectProxy()};
    }

    // The state is set before the controller learns of the object, so it is never listed with the
    // default one.
    FakeFlammable& PlaceFlammable(Vector3 position, FlameState state) {
        Engine::SceneObject& object = Make("Crate");
        object.GetTransform().SetPosition(position);
        auto& flammable = object.AddComponent<FakeFlammable>();
        flammable.state = state;
        MainProject::InGameContext::Current->FlammableController->AddFlammable(&flammable);
        return flammable;
    }

    PlainWeaponConfig gun;
    UnitWeaponController* owner = nullptr;
    IWeapon* weapon = nullptr;
};

TEST_F(WeaponTargetHelperTest, APreviousTargetIsKeptOnlyStrictlyWithinRange) {
    TeamUnit& ally = PlaceUnit({1.5f, 0, 0}, &citizens);
    TeamUnit& enemy = PlaceUnit({0, 0, 2}, &bandits);
    struct Case {
        const char* name;
        TeamUnit* previous;
        Vector3 at;
        TeamUnit* expected;
    };
    // Keeping needs a distance below 2, while a new search also accepts exactly 2. At 1.5 the ally
    // is kept although allies are not searched for; at 2 it is dropped, and the enemy at exactly 2
    // is found instead. In the last row the enemy is not kept either, but the search returns it
    // again.
    const Case cases[] = {
        {"an ally kept without asking teams", &ally, {1.5f, 0, 0}, &ally},
        {"an ally at the range is not kept", &ally, {2, 0, 0}, &enemy},
        {"an enemy at the range is found again", &enemy, {0, 0, 2}, &enemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(*c.previous, c.at);
        const std::optional<WeaponTargetData> found = Find(Aim(*c.previous));
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(found->Target.Equals(c.expected));
        // The owner stands at the origin, so the direction to a unit is its own position at length
        // 1: (1.5, 0, 0) gives (1, 0, 0).
        const Vector3 expectedDirection = c.expected->GetTransform().Position().Normalized();
        EXPECT_NEAR(found->Direction.x, expectedDirection.x, 1e-5f);
        EXPECT_NEAR(found->Direction.z, expectedDirection.z, 1e-5f);
    }
    // Gone to the pool: never kept, even in range.
    Move(ally, {1, 0, 0});
    // The handle is taken before the reset and so holds the id of the old life. The same object
    // still stands 1 unit away, but under a new id.
    const std::optional<WeaponTargetData> stale = Aim(ally);
    ally.ResetInObjectsPool();
    EXPECT_TRUE(Find(stale)->Target.Equals(&enemy));
}

TEST_F(WeaponTargetHelperTest, TheSearchTakesTheNearestRevengeOrNonAlliedUnit) {
    TeamUnit& ally = PlaceUnit({0.5f, 0, 0}, &citizens);
    PlaceUnit({0, 0, 1.8f}, &bandits);
    TeamUnit& nearEnemy = PlaceUnit({0, 0, -1.2f}, &bandits);
    PlaceUnit({0, 0, 3}, &bandits);

    // The ally at 0.5 is nearer but not attackable, and the bandit at 3 is out of reach. Of the
    // two left, 1.2 beats 1.8.
    EXPECT_TRUE(Find()->Target.Equals(&nearEnemy));
    stats->revenge.insert(ally.CurrentObjectProxy());
    EXPECT_TRUE(Find()->Target.Equals(&ally)) << "a revenge target is attackable although allied";
    EXPECT_TRUE(WeaponTargetHelper::IsAttackable(*owner, ally));
    // The owner is never its own target, though it is at distance zero.
    EXPECT_FALSE(WeaponTargetHelper::IsAttackable(*owner, *owner->GetComponent<TeamUnit>()));
}

TEST_F(WeaponTargetHelperTest, NothingIsFoundWithoutRangeOwnerOrWeapon) {
    // The bandit stands on the owner's own spot. With a range of 0 it is still not found, so zero
    // means no search at all rather than a search at distance zero.
    PlaceUnit({0, 0, 0}, &bandits);
    EXPECT_TRUE(Find().has_value());
    EXPECT_FALSE(WeaponTargetHelper::FindAmongUnits(nullptr, weapon, std::nullopt).has_value());
    EXPECT_FALSE(WeaponTargetHelper::FindAmongUnits(owner, nullptr, std::nullopt).has_value());
    PlainWeaponConfig unarmed;
    unarmed.TargetingRange = 0;
    owner->ActivateWeapon(&unarmed);
    EXPECT_FALSE(WeaponTargetHelper::FindAmongUnits(owner, owner->ActiveWeapon(), std::nullopt).has_value());
}

TEST_F(WeaponTargetHelperTest, AnOwnerWithoutTeamTreatsEveryTeamByTheDefault) {
    // With its team the owner counts citizens as allies; without one, the same citizen becomes a
    // target.
    owner->GetComponent<TeamUnit>()->team = nullptr;
    TeamUnit& citizen = PlaceUnit({1, 0, 0}, &citizens);
    EXPECT_TRUE(Find()->Target.Equals(&citizen));  // all enemies by default
}

TEST_F(WeaponTargetHelperTest, AnyTargetAtRangeCountsTheRangeItself) {
    PlaceUnit({0, 0, 3}, &bandits);
    PlaceUnit({0, 0, 1}, &citizens);
    EXPECT_TRUE(WeaponTargetHelper::FindAnyTargetAtRange(owner, 3));
    // The citizen at 1 is well within 2.9 but allied, so only the bandit at 3 could count.
    EXPECT_FALSE(WeaponTargetHelper::FindAnyTargetAtRange(owner, 2.9f));
    // The square of -3 is 9, the same as for 3, so comparing squares alone would reach the bandit.
    // The sign has to be looked at first.
    EXPECT_FALSE(WeaponTargetHelper::FindAnyTargetAtRange(owner, -3)) << "a negative range reaches nobody";
    EXPECT_FALSE(WeaponTargetHelper::FindAnyTargetAtRange(nullptr, 10));
}

TEST_F(WeaponTargetHelperTest, FlammablesAreChosenByTheirDistanceToThePreferredOne) {
    PlainWeaponConfig extinguisher;
    extinguisher.TargetingRange = 6;
    owner->ActivateWeapon(&extinguisher);
    IWeapon* spray = owner->ActiveWeapon();
    // Two of the placed objects must never win: this one, nearest of all but not heated, and the
    // burning one at 6.5, beyond the range of 6.
    PlaceFlammable({0, 0, 0}, FlameState::Non);
    FakeFlammable& near = PlaceFlammable({1, 0, 0}, FlameState::Hot);
    FakeFlammable& middle = PlaceFlammable({0, 0, 3}, FlameState::OnFire);
    PlaceFlammable({0, 0, 6.5f}, FlameState::OnFire);
    // Burning by default and at distance zero, this one would win for a preferred distance of 0
    // unless the owner's own flammable is left out.
    auto& own = owner->GetObject().AddComponent<FakeFlammable>();
    MainProject::InGameContext::Current->FlammableController->AddFlammable(&own);

    struct Case {
        float preferred;
        FakeFlammable* expected;
    };
    // The smallest gap to the preferred distance wins. For 0 the gaps are 1 and 3, so the object
    // at 1 is taken; for 3 they are 2 and 0, and for 100 they are 99 and 97, so both times it is
    // the one at 3. At 100 the object at 6.5 would be closer still if range did not count.
    const Case cases[] = {{0, &near}, {3, &middle}, {100, &middle}};
    for (const Case& c : cases) {
        const std::optional<WeaponTargetData> found =
            WeaponTargetHelper::FindFlammable(owner, spray, std::nullopt, c.preferred);
        ASSERT_TRUE(found.has_value()) << c.preferred;
        EXPECT_TRUE(found->Target.Equals(c.expected)) << c.preferred;
    }
    EXPECT_FALSE(WeaponTargetHelper::FindFlammable(nullptr, spray, std::nullopt, 0).has_value());

    PlainWeaponConfig broken;
    // Squared, -6 would give the same reach as 6.
    broken.TargetingRange = -6;
    owner->ActivateWeapon(&broken);
    EXPECT_FALSE(WeaponTargetHelper::FindFlammable(owner, owner->ActiveWeapon(), std::nullopt, 0).has_value())
        << "a negative range reaches nothing";
}

}  // namespace
}  // namespace WeaponTesting

namespace WeaponTesting {
namespace {

/// What the search must give: the nearest attackable active unit within reach, the lowest id among
/// equally near ones, found by looking at every active unit.
const MainProject::UnitPart::IUnit* ScanForNearest(const UnitWeaponController& owner, float range) {
    const MainProject::UnitPart::IUnit* best = nullptr;
    // Starts at the squared range, so the first comparison tests for reach and the later ones for
    // being nearer.
    float bestSqrDistance = range * range;
    for (const MainProject::UnitPart::UnitIdProxy& handle :
         MainProject::InGameContext::Current->Container->ActiveUnits) {
        const MainProject::UnitPart::IUnit* unit = handle.Value();
        if (unit == nullptr || !WeaponTargetHelper::IsAttackable(owner, *unit)) {
            continue;
        }
        const float sqrDistance =
            (unit->transform().Position() - owner.transform().Position()).SqrMagnitude();
        // The first unit may lie exactly at the range. After that a unit must be strictly nearer,
        // or equally near with a lower id, which makes the result independent of the order in
        // which the set is walked.
        if (best == nullptr ? sqrDistance <= bestSqrDistance
                            : sqrDistance < bestSqrDistance ||
                                  (sqrDistance == bestSqrDistance && unit->ProxyId() < best->ProxyId())) {
            best = unit;
            bestSqrDistance = sqrDistance;
        }
    }
    return best;
}

TEST_F(WeaponTargetHelperTest, AmongEquallyNearUnitsTheLowestIdIsTaken) {
    TeamUnit& first = PlaceUnit({0, 0, 1}, &bandits);
    TeamUnit& second = PlaceUnit({1, 0, 0}, &bandits);
    TeamUnit& third = PlaceUnit({0, 0, -1}, &bandits);
    // All three bandits are exactly 1 unit away, so only their ids can decide.
    EXPECT_TRUE(Find()->Target.Equals(&first));
    first.ResetInObjectsPool();  // a new life takes a higher id than the others
    EXPECT_TRUE(Find()->Target.Equals(&second));
    (void)third;
}

TEST_F(WeaponTargetHelperTest, FindsWhatAScanFindsWhileUnitsWalkJumpAndComeAndGo) {
    struct Case {
        const char* name;
        unsigned seed;
        float range;   ///< metres
        float spread;  ///< metres around the owner
    };
    // The cases differ in how many units are in reach. Sixty units on 12 by 12 metres leave about
    // three within 1.5 m of the owner, while on 160 by 160 metres a reach of 2 m holds about 0.03
    // on average, so there the usual answer is nobody.
    const Case cases[] = {
        {"fists in a crowd", 1, 1.5f, 6.0f},
        {"pistol across a street", 2, 9.0f, 20.0f},
        {"nobody within reach mostly", 3, 2.0f, 80.0f},
    };
    // One weapon per case, alive for the whole test: the owner knows weapons by their asset.
    PlainWeaponConfig reaches[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        reaches[i].TargetingRange = c.range;
        owner->ActivateWeapon(&reaches[i]);
        weapon = owner->ActiveWeapon();
        // The fixed seed makes a failing step come back on the next run, so the step number in the
        // message can be used.
        std::mt19937 random(c.seed);
        auto uniform = [&random](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        auto spot = [&] {
            // Heights vary by up to 1 m, so a search that measured only along the ground would
            // differ from the scan.
            return Vector3(uniform(-c.spread, c.spread), uniform(0, 1), uniform(-c.spread, c.spread));
        };
        std::vector<TeamUnit*> units;
        const MainProject::TeamConfig* teams[] = {&bandits, &citizens, nullptr};
        // The teams take turns: 20 bandits, 20 citizens and 20 units without a team.
        for (int i = 0; i < 60; ++i) {
            units.push_back(&PlaceUnit(spot(), teams[i % 3]));
        }
        auto& active = MainProject::InGameContext::Current->Container->ActiveUnits;
        for (int step = 0; step < 300; ++step) {
            TeamUnit& unit = *units[std::uniform_int_distribution<size_t>(0, units.size() - 1)(random)];
            switch (std::uniform_int_distribution<int>(0, 4)(random)) {
                case 0:
                    // A short walk of at most half a metre on each axis, in contrast to the jump
                    // below, which may cross the whole area.
                    unit.transform().Translate({uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f)});
                    break;
                case 1:
                    unit.transform().SetPosition(spot());
                    break;
                case 2:  // back to the pool: it leaves the active units and takes a new id
                    // The entry must go before the reset: afterwards the unit's proxy carries the
                    // new id and would no longer match what the set holds.
                    active.erase(unit.CurrentUnitProxy());
                    unit.ResetInObjectsPool();
                    unit.transform().SetPosition(spot());
                    break;
                case 3:  // out of the pool again
                    // The unit is picked at random and may never have left, so a repeated insert
                    // must not change what is found.
                    active.insert(unit.CurrentUnitProxy());
                    break;
                default:  // the owner walks
                    // Halving the spot keeps the owner in the inner part of the area, where units
                    // surround it on all sides.
                    owner->transform().SetPosition(spot() * 0.5f);
                    break;
            }
            const MainProject::UnitPart::IUnit* expected = ScanForNearest(*owner, c.range);
            const std::optional<WeaponTargetData> found = Find();
            // Presence is compared first and stops the test on a difference, so the target is read
            // only when there is one.
            ASSERT_EQ(found.has_value(), expected != nullptr) << "step " << step;
            if (expected != nullptr) {
                ASSERT_TRUE(found->Target.Equals(expected)) << "step " << step;
            }
            // The yes-or-no search must agree with the scan too, including at exactly the range.
            ASSERT_EQ(WeaponTargetHelper::FindAnyTargetAtRange(owner, c.range), expected != nullptr);
        }
        // Takes the crowd out of the active units, so that the next case searches only among its
        // own sixty.
        for (TeamUnit* unit : units) {
            active.erase(unit->CurrentUnitProxy());
        }
    }
}

}  // namespace
}  // namespace WeaponTesting
