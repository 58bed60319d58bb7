/*
 * Checks how a waypoint builds its list of active neighbours and how it draws the next one from
 * them. Point() sets weight and links on a switched-off object and then wakes it, because the
 * active list is built on enabling. Authored links come first, then back links from other
 * waypoints or the link of a crossing. The drawing tests seed the shared random generator, so
 * their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "citylife/waypoints/DistrictWaypoint.h"
#include "citylife/waypoints/WaypointBase.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "support/TestWorld.h"

namespace {

using MainProject::DistrictWaypoint;
using MainProject::WaypointBase;

class WaypointBaseTest : public Testing::TestWorld {
protected:
    /// A waypoint at `x` that wakes only once its links are set.
    template <class T = WaypointBase>
    T& Point(const std::string& name, float x, float weight = 1.0f, std::vector<WaypointBase*> links = {},
             bool backLink = false) {
        Engine::SceneObject& object = Make(name);
        // Switched off before the component is added, so that waking finds the weight, the
        // back-link flag and the links already set.
        object.SetActive(false);
        object.GetTransform().SetPosition({x, 0, 0});
        T& point = object.AddComponent<T>();
        point.Weight = weight;
        point.AutoAddBackLink = backLink;
        std::vector<Engine::Ref<WaypointBase>> refs(links.begin(), links.end());
        point.SetLinkedPoints(std::move(refs));
        object.SetActive(true);
        return point;
    }

    // Gives the active neighbours by name in their stored order, so a comparison checks order as
    // well as content.
    static std::vector<std::string> Names(const WaypointBase& point) {
        std::vector<std::string> names;
        for (const Engine::Ref<WaypointBase>& linked : point.ActiveLinkedPoints()) {
            names.push_back(linked->GetObject().Name());
        }
        return names;
    }
};

TEST_F(WaypointBaseTest, TheNextPointIsDrawnInProportionToTheWeightsOfActiveNeighbours) {
    WaypointBase& a = Point("A", 1, 1);
    WaypointBase& b = Point("B", 2, 1);
    WaypointBase& c = Point("C", 3, 2);
    WaypointBase& off = Point("Off", 4, 100);
    // Were it counted, its weight of 100 would take 100 of 104 parts and leave the others almost
    // no draws.
    off.GetObject().SetActive(false);
    WaypointBase& from = Point("From", 0, 1, {&a, &b, &c, &off});

    Engine::Random::SetSeed(7);
    constexpr int DRAWS = 4000;
    std::array<int, 3> counts{};
    std::vector<const WaypointBase*> firstDraws;
    for (int i = 0; i < DRAWS; ++i) {
        const WaypointBase* next = from.GetNextPoint();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, &off) << "an inactive neighbour is never chosen";
        counts[next == &a ? 0 : next == &b ? 1 : 2]++;
        if (i < 20) {
            firstDraws.push_back(next);
        }
    }
    // The inactive neighbour's weight does not count: C holds half of 1 + 1 + 2.
    EXPECT_NEAR(counts[2] / double(DRAWS), 0.5, 0.03);
    EXPECT_NEAR(counts[0] / double(DRAWS), 0.25, 0.03);
    EXPECT_NEAR(counts[1] / double(DRAWS), 0.25, 0.03);

    // The same seed draws the same walk.
    Engine::Random::SetSeed(7);
    for (const WaypointBase* expected : firstDraws) {
        EXPECT_EQ(from.GetNextPoint(), expected);
    }
}

TEST_F(WaypointBaseTest, ChoicesWithNothingOrNoWeightToChooseFrom) {
    WaypointBase& a = Point("A", 1, 0);
    WaypointBase& b = Point("B", 2, 0);
    WaypointBase& heavy = Point("Heavy", 3, 5);
    WaypointBase& zeros = Point("Zeros", 0, 1, {&a, &b});
    WaypointBase& lonely = Point("Lonely", 0);
    WaypointBase& mixed = Point("Mixed", 0, 1, {&a, &heavy});
    WaypointBase& other = Point("Other", 4, 1);
    WaypointBase& toOther = Point("ToOther", 0, 1, {&other});
    WaypointBase& toHeavy = Point("ToHeavy", 0, 1, {&heavy});
    // The delegate draws from another waypoint in the middle of a choice. That inner draw finds
    // Other, so the delegate returns false and Heavy stays allowed. The outer choice must still
    // give Heavy, which fails if the inner call disturbs the candidates gathered so far.
    const WaypointBase::PointCheckDelegate asksAnother = [&](const WaypointBase&) {
        return toOther.GetNextPoint() == nullptr;
    };
    const WaypointBase::PointCheckDelegate excludeAll = [](const WaypointBase&) { return true; };
    const WaypointBase::PointCheckDelegate excludeHeavy = [&](const WaypointBase& p) { return &p == &heavy; };
    struct Case {
        const char* name;
        const WaypointBase& from;
        const WaypointBase::PointCheckDelegate* exclude;
        const WaypointBase* expected;
    };
    // A delegate returning true excludes a neighbour. With Heavy excluded, the remaining weights
    // add up to 0 and the first remaining neighbour is taken, just as when all weights are 0.
    const Case cases[] = {
        {"all weights 0: always the first", zeros, nullptr, &a},
        {"no neighbours: none", lonely, nullptr, nullptr},
        {"every neighbour excluded: none", mixed, &excludeAll, nullptr},
        {"the heavy one excluded: the weightless first", mixed, &excludeHeavy, &a},
        {"a delegate that asks another waypoint: still a neighbour", toHeavy, &asksAnother, &heavy},
    };
    Engine::Random::SetSeed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated, since a single draw could match the expected point by luck.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(c.from.GetNextPoint(c.exclude != nullptr ? *c.exclude : nullptr), c.expected);
        }
    }
}

TEST_F(WaypointBaseTest, ANegativeWeightIsRefusedWhenRead) {
    WaypointBase& point = Point("Point", 0, 1);
    Engine::ReadContext read("scenes/Town1");
    Engine::ReadFields(point, Engine::Json::parse(R"({"Weight": -2})"), read);
    // The refused value leaves the earlier weight of 1 in place.
    EXPECT_FLOAT_EQ(point.Weight, 1.0f);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WaypointBaseTest, ActiveLinksFollowEnablingInInsertionOrderWithBackLinks) {
    WaypointBase& c = Point("C", 3);
    WaypointBase& a = Point("A", 1);
    WaypointBase& b = Point("B", 2, 1, {&a});
    // Authored order, empty entries and repeats dropped.
    WaypointBase& from = Point("From", 0, 1, {&c, nullptr, &a, &c, &b}, true);
    EXPECT_EQ(Names(from), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(Names(c), (std::vector<std::string>{"From"})) << "C does not list From: a back link";
    EXPECT_EQ(Names(a), (std::vector<std::string>{"From"}));
    // B's own link to A stands first and the back link is appended after it. A does not show B,
    // because B was made without back links.
    EXPECT_EQ(Names(b), (std::vector<std::string>{"A", "From"}));

    from.SetEnabled(false);
    EXPECT_TRUE(Names(from).empty());
    EXPECT_TRUE(Names(c).empty()) << "the back link goes with the waypoint";
    EXPECT_EQ(Names(b), (std::vector<std::string>{"A"}));

    // A neighbour that lists the waypoint itself keeps leading to it.
    WaypointBase& d = Point("D", 4);
    WaypointBase& e = Point("E", 5, 1, {&d}, true);
    // The new list takes effect when the waypoint is enabled, hence the switch off and on. Before
    // that, D led to E through E's back link alone.
    d.SetLinkedPoints({Engine::Ref<WaypointBase>(&e)});
    d.SetEnabled(false);
    d.SetEnabled(true);
    e.SetEnabled(false);
    // Switching E off withdraws the back links it added, but this link is now D's own and stays in
    // the list.
    EXPECT_EQ(Names(d), (std::vector<std::string>{"E"}));
}

TEST_F(WaypointBaseTest, AWaypointLeadsToABoundedNumberOfOthers) {
    WaypointBase& hub = Point("Hub", 0);
    std::vector<WaypointBase*> spokes;
    // Each spoke adds a back link to the hub, two more than it can hold.
    for (size_t i = 0; i < WaypointBase::MAX_ACTIVE_LINKS + 2; ++i) {
        spokes.push_back(&Point("Spoke", 1, 1, {&hub}, true));
    }
    EXPECT_EQ(hub.ActiveLinkedPoints().size(), WaypointBase::MAX_ACTIVE_LINKS);
    // The earliest links are kept: the last one held comes from the spoke at index
    // MAX_ACTIVE_LINKS - 1, and the two later spokes are left out.
    EXPECT_EQ(hub.ActiveLinkedPoints().back(), spokes[WaypointBase::MAX_ACTIVE_LINKS - 1]);
    EXPECT_EQ(Errors().size(), 1u) << "one line for the waypoint, not one per link left out";
}

TEST_F(WaypointBaseTest, ACrossingLinkIsOneMoreNeighbourSwappedOnChange) {
    WaypointBase& street = Point("Street", 1);
    auto& crossing = Point<DistrictWaypoint>("Crossing", 0, 1, {&street});
    auto& first = Point<DistrictWaypoint>("First", 10);
    auto& second = Point<DistrictWaypoint>("Second", 20);

    crossing.SetCustomLink(&first);
    // Setting the same link again must not list First twice.
    crossing.SetCustomLink(&first);
    EXPECT_EQ(Names(crossing), (std::vector<std::string>{"Street", "First"}));
    // The old partner is removed before the new one takes its place at the end; the authored link
    // to Street is untouched throughout.
    crossing.SetCustomLink(&second);
    EXPECT_EQ(Names(crossing), (std::vector<std::string>{"Street", "Second"}));
    crossing.SetCustomLink(nullptr);
    EXPECT_EQ(Names(crossing), (std::vector<std::string>{"Street"}));
    EXPECT_EQ(crossing.CustomLink(), nullptr);
}

}  // namespace
