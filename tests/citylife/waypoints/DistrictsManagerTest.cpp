/*
 * Checks how districts register with the manager, link their crossings and answer questions about
 * the nearest district, crossing or hiding group. The context is made first, because a district
 * registers with the context's manager when it wakes. MakeDistrict therefore builds a district
 * switched off and wakes it when its children are in place, so the order of the calls in a test is
 * the order of registration. That order decides ties and which crossings become partners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "citylife/hiding/HideAndSeekZonesController.h"
#include "citylife/waypoints/District.h"
#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using namespace MainProject;
using Engine::Vector3;

struct PlacedWaypoint {
    Vector3 position;
    bool crossing = false;
};

class DistrictsManagerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
        manager = InGameContext::Current->DistrictsManager;
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    /// A district with its waypoints below it (and a hiding-spot group at `hiding` when given); it wakes
    /// and registers once whole.
    District& MakeDistrict(const std::string& name, std::vector<PlacedWaypoint> points,
                           const Vector3* hiding = nullptr) {
        Engine::SceneObject& root = Make(name);
        // While the root is off, nothing below it wakes. A district woken now would register
        // before its waypoints and hiding group exist.
        root.SetActive(false);
        District& district = root.AddComponent<District>();
        int index = 0;
        for (const PlacedWaypoint& placed : points) {
            Engine::SceneObject& object = Make(name + "." + std::to_string(index++), &root);
            object.GetTransform().SetPosition(placed.position);
            object.AddComponent<DistrictWaypoint>().SetPedestrianCrossing(placed.crossing);
        }
        if (hiding != nullptr) {
            Engine::SceneObject& group = Make(name + ".Hiding", &root);
            group.GetTransform().SetPosition(*hiding);
            // The spot is added before its controller, so the group already has a child when the
            // controller is created.
            Make(name + ".Spot", &group);
            group.AddComponent<HideAndSeekZonesController>();
        }
        root.SetActive(true);
        return district;
    }

    // Needs a district with at least one crossing; at() throws when there is none.
    static DistrictWaypoint& Crossing(District& district) { return *district.GetPedestrianPoints().at(0); }

    DistrictsManager* manager = nullptr;
};

TEST_F(DistrictsManagerTest, CrossingsOfTwoDistrictsLinkBothWaysWithinTwentyMetres) {
    struct Case {
        const char* name;
        float gap;
        bool linked;
    };
    // The limit is inclusive: a gap of exactly 20 still links.
    const Case cases[] = {
        {"19 m apart: linked", 19, true},
        {"exactly 20 m: linked", 20, true},
        {"21 m apart: not linked", 21, false},
    };
    float offset = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Districts of earlier cases stay registered, so without the shift their crossings could
        // become partners of the new pair.
        offset += 1000;  // each pair far from the others
        // The second waypoint is no crossing and is there to show that the link goes to the
        // crossing.
        District& west = MakeDistrict("West", {{{offset, 0, 0}, true}, {{offset - 5, 0, 0}}});
        District& east = MakeDistrict("East", {{{offset + c.gap, 0, 0}, true}});
        DistrictWaypoint& from = Crossing(west);
        DistrictWaypoint& to = Crossing(east);
        EXPECT_EQ(from.CustomLink(), c.linked ? &to : nullptr);
        EXPECT_EQ(to.CustomLink(), c.linked ? &from : nullptr);
        EXPECT_EQ(from.LeadsTo(&to), c.linked);
        EXPECT_EQ(to.LeadsTo(&from), c.linked);
    }
}

TEST_F(DistrictsManagerTest, ACrossingTakenEarlierStaysWithItsFirstPartner) {
    District& a = MakeDistrict("A", {{{0, 0, 0}, true}});
    District& b = MakeDistrict("B", {{{10, 0, 0}, true}});
    // C's crossing is nearest to A's, which B took first: C stays unlinked.
    District& c = MakeDistrict("C", {{{-5, 0, 0}, true}});
    EXPECT_EQ(Crossing(a).CustomLink(), &Crossing(b));
    EXPECT_EQ(Crossing(b).CustomLink(), &Crossing(a));
    EXPECT_EQ(Crossing(c).CustomLink(), nullptr);
    // The district passed in is left out of the search: C's own crossing lies at distance 0, yet
    // A's is returned. A crossing that already has a partner can still be the answer.
    EXPECT_EQ(manager->GetClosestPedestrian(&c, {-5, 0, 0}), &Crossing(a));
    EXPECT_EQ(manager->GetClosestPedestrian(&c, {20, 0, 0}), &Crossing(b));
}

TEST_F(DistrictsManagerTest, TheRegistryKeepsOneEntryPerDistrict) {
    District& a = MakeDistrict("A", {{{0, 0, 0}, true}, {{1, 0, 0}}});
    District& b = MakeDistrict("B", {{{30, 0, 0}}});
    // Waking already registered A, so this second call must change nothing.
    manager->AddDistrict(&a);
    ASSERT_EQ(manager->AllDistricts().size(), 2u);
    // The count follows the districts and not the points: there are three waypoints and one
    // crossing here, but two entries.
    EXPECT_EQ(manager->PedestrianPoints().size(), 2u);
    EXPECT_EQ(manager->GetDistrictOfPoint(a.Waypoints[1].Get()), &a);
    EXPECT_EQ(manager->GetDistrictOfPoint(b.Waypoints[0].Get()), &b);

    manager->RemoveDistrict(&a);
    EXPECT_EQ(manager->AllDistricts().size(), 1u);
    // Removing a district also drops the lookup from its waypoints back to it; adding it again
    // restores the entry.
    EXPECT_EQ(manager->GetDistrictOfPoint(a.Waypoints[1].Get()), nullptr);
    manager->AddDistrict(&a);
    EXPECT_EQ(manager->AllDistricts().size(), 2u);
    EXPECT_EQ(manager->PedestrianPoints().size(), 2u);
}

TEST_F(DistrictsManagerTest, TheClosestDistrictOwnsTheNearestWaypointNotTheNearestCentre) {
    // West's waypoints lie around x = -10 with one reaching to -3; East's all sit at x = 5.
    District& west = MakeDistrict("West", {{{-20, 0, 0}}, {{-10, 0, 0}}, {{-3, 0, 0}}});
    District& east = MakeDistrict("East", {{{5, 0, 0}}, {{5, 0, 1}}});
    struct Case {
        const char* name;
        Vector3 point;
        const District* expected;
    };
    // From x = 0.5 West's nearest waypoint is 3.5 away and East's 4.5, although West's centre is
    // 11.5 away. From x = 1 both are 4 away, and West registered first.
    const Case cases[] = {
        {"nearer East's centre, nearer West's waypoint", {0.5f, 0, 0}, &west},
        {"at East", {6, 0, 0}, &east},
        {"a tie goes to the earlier district", {1, 0, 0}, &west},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->GetClosetsDistrict(c.point), c.expected);
    }
}

TEST_F(DistrictsManagerTest, TheClosestDistrictWithoutWaypoints) {
    EXPECT_EQ(manager->GetClosetsDistrict({0, 0, 0}), nullptr);
    District& empty = MakeDistrict("Empty", {});
    MakeDistrict("AlsoEmpty", {});
    // With no waypoint to measure against, the first registered district is returned; null is left
    // for an empty registry.
    EXPECT_EQ(manager->GetClosetsDistrict({0, 0, 0}), &empty);
}

TEST_F(DistrictsManagerTest, TheClosestHidingGroupIsThatOfTheDistrictWhoseGroupIsNearest) {
    const Vector3 westSpots{-10, 0, 0};
    const Vector3 eastSpots{10, 0, 0};
    // This district has the waypoint nearest to all three positions but no hiding group, so it
    // must be passed over without an error.
    MakeDistrict("NoSpots", {{{0, 0, 0}}});
    District& west = MakeDistrict("West", {{{-30, 0, 0}}}, &westSpots);
    District& east = MakeDistrict("East", {{{30, 0, 0}}}, &eastSpots);
    EXPECT_EQ(manager->GetClosestHideAndSeekZone({-1, 0, 0}), west.HideAndSeekZonesController.Get());
    EXPECT_EQ(manager->GetClosestHideAndSeekZone({1, 0, 0}), east.HideAndSeekZonesController.Get());
    // Both groups are 10 away, and the tie goes to West, registered first.
    EXPECT_EQ(manager->GetClosestHideAndSeekZone({0, 0, 0}), west.HideAndSeekZonesController.Get());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DistrictsManagerTest, WithoutHidingGroupsInDistrictsEveryCallLogsAndFallsBackToTheScene) {
    MakeDistrict("NoSpots", {{{0, 0, 0}}});
    EXPECT_EQ(manager->GetClosestHideAndSeekZone({0, 0, 0}), nullptr);
    Engine::SceneObject& loose = Make("LooseSpots");
    Make("Spot", &loose);
    auto& group = loose.AddComponent<HideAndSeekZonesController>();
    EXPECT_EQ(manager->GetClosestHideAndSeekZone({0, 0, 0}), &group);
    // Both calls log, the one that found nothing and the one that found the loose group, so
    // finding a substitute does not silence the error.
    EXPECT_EQ(Errors(), std::vector<std::string>(2, DistrictsManager::NO_HIDING_ZONES_ERROR));
}

}  // namespace
