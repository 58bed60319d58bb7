/*
 * Builds groups of hiding spots and checks how they are collected, occupied, released and
 * searched. The spots are transforms below a root, and the controller on that root turns them into
 * zones. Searches take a point and choose either the nearest zone or a random one, from the empty
 * zones or from the full list. They can also keep away from the player, who is not an argument but
 * is taken from the context's unit controller, so a test sets that target before it searches.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/TestWorld.h"
#include "units/control/UserUnitController.h"

namespace {

using namespace MainProject;
using Engine::Vector3;
using Testing::FakeUnit;

class HideAndSeekZonesControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A group at the origin with a spot below it at each position, in order.
    HideAndSeekZonesController& Group(const std::vector<Vector3>& spots) {
        Engine::SceneObject& root = Make("Hiding");
        for (size_t i = 0; i < spots.size(); ++i) {
            Engine::SceneObject& spot = Make("Spot" + std::to_string(i), &root);
            spot.GetTransform().SetPosition(spots[i]);
        }
        // Added last, when the spots it has to collect already exist. The root stays at the
        // origin, so the positions given are world positions.
        return root.AddComponent<HideAndSeekZonesController>();
    }

    FakeUnit& Unit(const std::string& name, Vector3 position = {}) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<FakeUnit>();
    }

    void SetPlayer(FakeUnit& unit) {
        // FindZone() takes no player, so the distance and angle checks depend on this target.
        InGameContext::Current->UserUnitController->SetTarget(unit.CurrentUnitProxy());
    }

    static HideAndSeekZone* Zone(const HideAndSeekZonesController& group, size_t index) {
        // The group keeps ownership of the zone. An index past the end throws instead of reading
        // beyond the list.
        return group.AllZones().at(index).get();
    }
};

TEST_F(HideAndSeekZonesControllerTest, TheSpotsAreEveryActiveTransformBelowTheGroupInHierarchyOrder) {
    Engine::SceneObject& root = Make("Hiding");
    Engine::SceneObject& behindHouse = Make("BehindHouse", &root);
    // A spot below another spot counts as well and comes right after its parent, so Corner is
    // listed before BehindCrate. The root itself is not a spot, and the inactive Off is left out.
    Make("Corner", &behindHouse);
    Make("Off", &root).SetActive(false);
    Make("BehindCrate", &root);
    auto& group = root.AddComponent<HideAndSeekZonesController>();
    std::vector<std::string> names;
    for (const auto& zone : group.AllZones()) {
        names.push_back(zone->Transform()->GetObject().Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"BehindHouse", "Corner", "BehindCrate"}));
    EXPECT_EQ(group.EmptyZones().size(), 3u);
}

TEST_F(HideAndSeekZonesControllerTest, OccupyingAndReleasingSpots) {
    auto& group = Group({{1, 0, 0}, {5, 0, 0}});
    FakeUnit& hider = Unit("Hider");
    FakeUnit& other = Unit("Other");
    HideAndSeekZone* near = Zone(group, 0);
    HideAndSeekZone* far = Zone(group, 1);

    group.OccupyZone(near, &hider);
    EXPECT_EQ(group.EmptyZones(), (std::vector<HideAndSeekZone*>{far}));
    // The first flag limits the search to empty zones and the second asks for the nearest instead
    // of a random one. With false and true the search goes over the full list, yet still passes by
    // the occupied spot at 1 m and takes the one at 5 m.
    EXPECT_EQ(group.FindZone({}, false, true), far) << "occupied spots are skipped even from all zones";
    EXPECT_EQ(group.GetNearestZone({}, false, &hider), near) << "the unit's own spot is its nearest";
    EXPECT_EQ(group.GetNearestZone({}, false, &other), far);
    // Without a unit there is nobody to compare with the occupant, so the occupied spot still
    // counts as nearest.
    EXPECT_EQ(group.GetNearestZone({}, false, nullptr), near);
    // Restricted to empty zones, even the occupant's own spot drops out.
    EXPECT_EQ(group.GetNearestZone({}, true, &hider), far);

    // A unit that does not hold the spot cannot free it: the occupant stays and an error is
    // logged.
    group.ReleaseZone(near, &other);
    EXPECT_EQ(near->OccupiedUnit(), &hider);
    EXPECT_EQ(Errors(), std::vector<std::string>{HideAndSeekZonesController::RELEASE_BY_NOT_OCCUPANT_ERROR});

    group.ReleaseZone(near, &hider);
    group.ReleaseZone(near, nullptr);
    EXPECT_EQ(near->OccupiedUnit(), nullptr);
    // A released spot joins the end of the list, so the order is now far, near and no longer that
    // of the hierarchy.
    EXPECT_EQ(group.EmptyZones(), (std::vector<HideAndSeekZone*>{far, near}))
        << "released twice, listed once";
}

TEST_F(HideAndSeekZonesControllerTest, SearchesOverNoSpots) {
    auto& group = Group({});
    FakeUnit& hider = Unit("Hider");
    EXPECT_EQ(group.FindZone({}, true, true), nullptr);
    EXPECT_EQ(group.FindZone({}, false, false), nullptr);
    EXPECT_EQ(group.GetNearestZone({}, true, &hider), nullptr);
    // This group has a spot, but it is taken, so the full list offers no candidate and the empty
    // list has no entries.
    auto& full = Group({{1, 0, 0}});
    full.OccupyZone(Zone(full, 0), &hider);
    EXPECT_EQ(full.FindZone({}, false, true), nullptr);
    EXPECT_EQ(full.GetNearestZone({}, true, nullptr), nullptr);
}

TEST_F(HideAndSeekZonesControllerTest, ThePlayersSideAndSurroundingsAreAvoided) {
    // Spots around the point at the origin; the player stands 10 m east.
    auto& group = Group({{3, 0, 0}, {1.5f, 0, 2}, {-4, 0, 0}, {0, 0, -5}, {9, 0, 0}});
    FakeUnit& player = Unit("Player", {10, 0, 0});
    struct Case {
        const char* name;
        bool withPlayer;
        std::optional<float> distance;
        std::optional<float> angle;
        size_t expected;
    };
    // At 90 degrees spots 0, 1 and 4 drop out and spot 2 is the nearest left. At 45 degrees spot 1
    // passes with its 53. At 9 m spot 1 fails with its 8.7, which again leaves spot 2.
    const Case cases[] = {
        {"no player: the nearest", false, std::nullopt, 90.0f, 1},
        {"no checks: the nearest", true, std::nullopt, std::nullopt, 1},
        {"90 degrees: nothing on the player's side", true, std::nullopt, 90.0f, 2},
        {"45 degrees: the north-east spot is far enough off", true, std::nullopt, 45.0f, 1},
        {"9 m from the player: the east spots are too close", true, 9.0f, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the target left by the previous case, so the case without a player really has
        // none.
        InGameContext::Current->UserUnitController->SetTarget({});
        if (c.withPlayer) {
            SetPlayer(player);
        }
        EXPECT_EQ(group.FindZone({}, true, true, c.distance, c.angle), Zone(group, c.expected));
        // A random pick obeys the same checks.
        for (int i = 0; i < 20; ++i) {
            HideAndSeekZone* zone = group.FindZone({}, true, false, c.distance, c.angle);
            ASSERT_NE(zone, nullptr);
            const Vector3 spot = zone->Transform()->Position();
            if (c.withPlayer && c.angle == 90.0f) {
                // The player is due east, so an angle of at least 90 degrees means that x is not
                // positive.
                EXPECT_LE(spot.x, 0.0f);
            }
            if (c.withPlayer && c.distance) {
                EXPECT_GE(Vector3::Distance(spot, player.GetTransform().Position()), *c.distance);
            }
        }
    }
}

TEST_F(HideAndSeekZonesControllerTest, ARandomSpotFavoursTheOneAfterARunOfRejectedSpots) {
    auto& group = Group({{-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}, {-4, 0, 0}});
    // A fixed seed makes the counts repeat from run to run. Over 4000 draws a share of 0.25 has a
    // standard deviation of about 0.007, so a tolerance of 0.03 is wide enough.
    Engine::Random::SetSeed(11);
    constexpr int DRAWS = 4000;
    std::map<HideAndSeekZone*, int> counts;
    for (int i = 0; i < DRAWS; ++i) {
        counts[group.FindZone({}, true, false)]++;
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(counts[Zone(group, i)] / double(DRAWS), 0.25, 0.03);
    }

    // With the second and third spots taken, a start on either lands on the fourth.
    FakeUnit& hider = Unit("Hider");
    group.OccupyZone(Zone(group, 1), &hider);
    group.OccupyZone(Zone(group, 2), &hider);
    counts.clear();
    for (int i = 0; i < DRAWS; ++i) {
        // Drawn from the full list, where a start on index 1, 2 or 3 ends at 3 and a start on 0
        // stays, giving shares of 0.75 and 0.25. The empty list would hold just the two free spots
        // and hide this effect.
        counts[group.FindZone({}, false, false)]++;
    }
    EXPECT_NEAR(counts[Zone(group, 0)] / double(DRAWS), 0.25, 0.03);
    EXPECT_NEAR(counts[Zone(group, 3)] / double(DRAWS), 0.75, 0.03);
}

}  // namespace
