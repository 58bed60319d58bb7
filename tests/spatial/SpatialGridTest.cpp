/*
 * Checks SpatialGrid::Nearest against a plain scan over all objects. The main test makes random
 * changes to followed objects and their parents, and after each change runs four searches whose
 * results must equal the scan's in hit, id and payload. The grid is never told about a move or a
 * destruction, only about Add and Remove, so it has to notice the rest itself. The other tests pin
 * down shared transforms, release of watches, and reaches that end on cell borders or overflow
 * when squared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Lifecycle.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/spatial/SpatialGrid.h"
#include "support/TestWorld.h"

namespace {

using Engine::SpatialGrid;
using Engine::Vector3;

// Infinity squared is still infinity, so any finite distance is within this reach.
constexpr float ANYWHERE = std::numeric_limits<float>::infinity();

/// One followed object as the test knows it: what a scan of everything must look at.
struct Tracked {
    // Get() gives null once the object is destroyed, which is how the test learns that a parent
    // took its children with it.
    Engine::Ref<Engine::SceneObject> object;
    // Changes each time the object enters the grid; see enter below.
    uint64_t id = 0;
    bool inGrid = false;
};

/// What the grid must answer: the lowest id among the nearest accepted entries within reach,
/// measured on the transforms right now.
SpatialGrid::Hit ScanAll(const std::vector<std::unique_ptr<Tracked>>& all, Vector3 from, float reach,
                         uint64_t skipEvery) {
    SpatialGrid::Hit best;
    for (const auto& tracked : all) {
        Engine::SceneObject* object = tracked->object.Get();
        // The id test repeats the filter that the search passes to Nearest, so both sides leave
        // out the same entries.
        if (object == nullptr || !tracked->inGrid || tracked->id % skipEvery == 0) {
            continue;
        }
        const float sqrDistance = (object->GetTransform().Position() - from).SqrMagnitude();
        // The first candidate is held against the reach, the border included; later ones only
        // against the best so far, which is already within it. With reach 1.5 the limit is 2.25:
        // id 9 at 2.0 is taken, id 4 at 2.0 then replaces it as the lower id, and 2.25 loses. A
        // NaN distance fails these comparisons, so an object at a bad position is never the
        // answer.
        const bool better = best.found ? sqrDistance < best.sqrDistance ||
                                             (sqrDistance == best.sqrDistance && tracked->id < best.id)
                                       : sqrDistance <= reach * reach;
        if (better) {
            // The payload is the Tracked pointer, the same one that enter gives to the grid, so
            // the two hits can be compared directly.
            best = {true, tracked.get(), tracked->id, sqrDistance};
        }
    }
    return best;
}

struct Scenario {
    const char* name;
    unsigned seed;
    int objects;
    float spread;  ///< metres: objects start within +-spread on x and z
    // Relative weights of what happens between two searches.
    int walk, teleport, moveParent, reparent, poolCycle, destroy;
};

class SpatialGridTest : public Testing::TestWorld {};

TEST_F(SpatialGridTest, AnswersAsAScanOfEverythingWhateverMovedSinceTheLastSearch) {
    const Scenario scenarios[] = {
        {"dense crowd walking", 1, 300, 15.0f, 20, 1, 0, 0, 1, 0},
        {"teleports, far jumps and bad positions", 2, 120, 60.0f, 2, 10, 0, 0, 1, 0},
        {"parents moved, turned and changed", 3, 150, 40.0f, 3, 1, 6, 6, 1, 0},
        {"pool returns, pops and outright destruction", 4, 150, 40.0f, 3, 2, 2, 2, 8, 3},
        {"sparse level, nearest anywhere", 5, 40, 400.0f, 5, 5, 1, 1, 1, 1},
        {"equal distances on a lattice", 6, 100, 8.0f, 0, 0, 0, 0, 4, 0},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // A fixed seed per scenario, so a failing step comes up again when the test is rerun.
        std::mt19937 random(scenario.seed);
        auto uniform = [&random](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        // With neither walking nor teleporting in the mix, objects stay on whole metres. One
        // fractional move would take an object out of the ties this scenario is for.
        const bool lattice = scenario.walk == 0 && scenario.teleport == 0;
        auto spot = [&]() {
            if (lattice) {  // whole metres, so many entries tie
                // Searches start from whole metres too. Offsets (3,0,4) and (5,0,0) both give
                // exactly 25, so the lowest id has to decide.
                return Vector3(std::floor(uniform(-8, 8)), std::floor(uniform(0, 2)),
                               std::floor(uniform(-8, 8)));
            }
            return Vector3(uniform(-scenario.spread, scenario.spread), uniform(-1, 3),
                           uniform(-scenario.spread, scenario.spread));
        };

        SpatialGrid grid;
        uint64_t nextId = 1;
        std::vector<Engine::Ref<Engine::SceneObject>> parents;
        auto addParent = [&]() {
            Engine::SceneObject& parent = Make("Parent");
            parent.GetTransform().SetPosition(spot());
            parents.emplace_back(&parent);
        };
        // The loop that makes the objects indexes parents with i % 4, so four must exist.
        for (int i = 0; i < 4; ++i) {
            addParent();
        }
        // Held by pointer because the grid keeps the raw address of each Tracked, which must not
        // change when the vector grows.
        std::vector<std::unique_ptr<Tracked>> all;
        auto enter = [&](Tracked& tracked) {
            // A fresh id for each entry, never one used before, so a result left over from an
            // earlier life cannot pass for the current one.
            tracked.id = nextId++;
            grid.Add(tracked.id, tracked.object->GetTransform(), &tracked);
            tracked.inGrid = true;
        };
        for (int i = 0; i < scenario.objects; ++i) {
            auto tracked = std::make_unique<Tracked>();
            // Every fifth object gets a parent; i = 0, 5, 10, 15 gives parents 0, 1, 2, 3, so all
            // four are used.
            Engine::SceneObject& object = Make("Unit", i % 5 == 0 ? parents[i % 4].Get() : nullptr);
            object.GetTransform().SetPosition(spot());
            tracked->object = Engine::Ref<Engine::SceneObject>(&object);
            enter(*tracked);
            all.push_back(std::move(tracked));
        }

        const int weights[] = {scenario.walk,     scenario.teleport,  scenario.moveParent,
                               scenario.reparent, scenario.poolCycle, scenario.destroy};
        // Weights are relative: in the first scenario they add up to 22, so an object walks in 20
        // of 22 steps on average. A weight of 0 rules the action out.
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        for (int step = 0; step < 400; ++step) {
            Tracked& tracked = *all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)];
            Engine::SceneObject* object = tracked.object.Get();
            Engine::SceneObject* parent =
                parents[std::uniform_int_distribution<size_t>(0, parents.size() - 1)(random)].Get();
            // A destroyed object draws nothing and changes nothing, but the four searches below
            // still run.
            switch (object == nullptr ? -1 : pick(random)) {
                case 0:
                    object->GetTransform().Translate({uniform(-0.8f, 0.8f), 0, uniform(-0.8f, 0.8f)});
                    break;
                case 1: {
                    const float roll = uniform(0, 1);
                    const Vector3 far(3e5f, 0, -2e5f);
                    const Vector3 bad(std::nanf(""), 0, 0);
                    // One teleport in twenty goes to NaN, two in twenty go hundreds of kilometres
                    // out, the rest to an ordinary spot. The grid must cope with positions that
                    // fit no normal cell, and must find the object again once it returns.
                    object->GetTransform().SetPosition(roll < 0.05f ? bad : roll < 0.15f ? far : spot());
                    break;
                }
                case 2:
                    // Moves, turns and scales the parent only. Its children change world position
                    // without a call on their own transforms, and the grid has to follow that as
                    // well.
                    parent->GetTransform().SetLocalPosition(spot());
                    parent->GetTransform().SetLocalRotation(
                        Engine::Quaternion::Euler({0, uniform(0, 360), 0}));
                    parent->GetTransform().SetLocalScale(Vector3::One() * uniform(0.5f, 2.0f));
                    break;
                case 3:
                    // Three in ten lose their parent. The second argument is drawn evenly, so both
                    // ways of changing parent get tested.
                    object->GetTransform().SetParent(uniform(0, 1) < 0.3f ? nullptr : &parent->GetTransform(),
                                                     uniform(0, 1) < 0.5f);
                    break;
                case 4:
                    // Back to the pool and out again as a new life somewhere else.
                    grid.Remove(tracked.id);
                    // One in five stays out. If this case later picks the same object, Remove gets
                    // an id that is already gone and must put up with it.
                    tracked.inGrid = false;
                    object->GetTransform().SetPosition(spot());
                    if (uniform(0, 1) < 0.8f) {
                        enter(tracked);
                    }
                    break;
                case 5:
                    // A parent takes its followed children with it.
                    Engine::Lifecycle::DestroyNow(uniform(0, 1) < 0.2f ? *parent : *object);
                    // The parent drawn at the top of a step is dereferenced without a check, so
                    // dead ones have to leave the list here.
                    std::erase_if(parents, [](const Engine::Ref<Engine::SceneObject>& at) {
                        return at.Get() == nullptr;
                    });
                    // With an empty list, size() - 1 would wrap round to a huge index at the next
                    // draw.
                    if (parents.empty()) {
                        addParent();
                    }
                    break;
                default:
                    break;
            }
            for (int search = 0; search < 4; ++search) {
                const Vector3 from = spot();
                const float reaches[] = {1.5f, 4.0f, 9.0f, ANYWHERE};
                const float reach = reaches[search];
                // Runs from 2 to 5 along with the reaches. It starts at 2 because a remainder by 1
                // is 0 for each id and would reject everything.
                const uint64_t skipEvery = 2 + static_cast<uint64_t>(search);
                const SpatialGrid::Hit expected = ScanAll(all, from, reach, skipEvery);
                const SpatialGrid::Hit got = grid.Nearest(from, reach, [skipEvery](void* payload) {
                    return static_cast<Tracked*>(payload)->id % skipEvery != 0;
                });
                // Stops at the first mismatch; the trace names the scenario and the message gives
                // the step and the reach.
                ASSERT_EQ(got.found, expected.found) << "step " << step << " reach " << reach;
                ASSERT_EQ(got.id, expected.id) << "step " << step << " reach " << reach;
                ASSERT_EQ(got.payload, expected.payload);
            }
        }
        // Destroyed objects do not count, even though their ids were never removed by hand.
        int live = 0;
        for (const auto& tracked : all) {
            live += tracked->inGrid && tracked->object.Get() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(grid.Count(), live);
    }
}

TEST_F(SpatialGridTest, AGridLetsGoOfItsTransformsAndSkipsNegativeReach) {
    Engine::SceneObject& object = Make("Unit");
    const int watchedBefore = Engine::TransformWatchers::Count();
    {
        SpatialGrid first;
        SpatialGrid second;
        first.Add(1, object.GetTransform(), &object);
        second.Add(7, object.GetTransform(), &object);
        // Two grids follow the same transform, yet it is watched once.
        EXPECT_EQ(Engine::TransformWatchers::Count(), watchedBefore + 1);
        // The entry lies at the search point. Squaring the reach alone would turn -1 into 1 and
        // accept it, so the sign must be checked first.
        EXPECT_FALSE(first.Nearest({}, -1.0f, [](void*) { return true; }).found);
        // A reach of zero is valid and finds an entry at exactly that point.
        EXPECT_TRUE(first.Nearest({}, 0.0f, [](void*) { return true; }).found);
        // One grid letting go must not end the watch that the other still needs: the move to x = 2
        // has to reach the second grid, giving 2 x 2 = 4.
        first.Remove(1);
        object.GetTransform().SetPosition({2, 0, 0});
        const SpatialGrid::Hit hit = second.Nearest({}, ANYWHERE, [](void*) { return true; });
        EXPECT_EQ(hit.id, 7u);
        EXPECT_FLOAT_EQ(hit.sqrDistance, 4.0f);
    }
    // Both grids are destroyed by now; the second still held its entry, so the destructor has to
    // release the watch.
    EXPECT_EQ(Engine::TransformWatchers::Count(), watchedBefore);
    EXPECT_EQ(object.GetTransform().WatchKey(), 0u);
}

TEST_F(SpatialGridTest, ReachEndingOnACellBorderOrFarOutStillFindsWhatAScanFinds) {
    struct Case {
        const char* name;
        Vector3 entry;
        Vector3 from;
        float reach;
        bool found;
    };
    const float cell = SpatialGrid::DEFAULT_CELL_SIZE;
    // The corner case is a 3-4-5 triangle, so its distance is exactly 5. 1e18 squared is 1e36 and
    // fits a float, whereas 1e30 squared becomes infinity; both must still find the entry. From
    // (900, 0, -700) the entry is about 1140 away, inside 2000 and outside 50.
    const Case cases[] = {
        {"exactly at the reach, on the next cell's border", {cell, 0, 0}, {cell - 1.5f, 0, 0}, 1.5f, true},
        {"exactly at the reach, the cell behind", {-0.5f, 0, 0}, {1.0f, 0, 0}, 1.5f, true},
        {"on a corner, diagonally", {cell, 0, cell}, {cell - 3, 0, cell - 4}, 5.0f, true},
        {"just past the reach", {cell, 0, 0}, {cell - 1.5f, 0, 0}, 1.4999f, false},
        {"reach past the far limit", {50, 0, -80}, {0, 0, 0}, 1e18f, true},
        {"reach whose square overflows", {50, 0, -80}, {0, 0, 0}, 1e30f, true},
        {"searched from far outside the grid", {2, 0, 2}, {900, 0, -700}, 2000.0f, true},
        {"reach short of the grid", {2, 0, 2}, {900, 0, -700}, 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& object = Make("Unit");
        object.GetTransform().SetPosition(c.entry);
        Engine::SceneObject& elsewhere = Make("Unit");
        // A second entry that the filter rejects. Seen from the origin its squared distance is
        // 3200 against 8900 for the wanted one at (50, 0, -80), so a search that stopped at the
        // nearest entry of any kind would fail.
        elsewhere.GetTransform().SetPosition({-40, 0, 40});
        SpatialGrid grid;
        grid.Add(1, object.GetTransform(), &object);
        grid.Add(2, elsewhere.GetTransform(), &elsewhere);
        const SpatialGrid::Hit hit =
            grid.Nearest(c.from, c.reach, [&object](void* payload) { return payload == &object; });
        EXPECT_EQ(hit.found, c.found);
        if (c.found) {
            EXPECT_EQ(hit.id, 1u);
        }
    }
}

}  // namespace
