/*
 * Checks the waypoint route search against hand-written answers and against a brute-force walk
 * over the same graph. Each test builds waypoints and directed links in a test world, runs the
 * search, and compares its route with the one Exhaustive keeps. Link order is part of the
 * contract: among routes with equally few waypoints, the one met first in stored link order has to
 * win. One search object serves a whole test, so anything it carries over from an earlier graph
 * would show up as a wrong route.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "citylife/waypoints/WaypointBase.h"
#include "levelscript/guidance/WaypointRouteSearch.h"
#include "support/TestWorld.h"

namespace {

using MainProject::WaypointBase;
using Route = std::vector<WaypointBase*>;

/// Every simple route from `at` to `to`, visited depth first in stored link order; keeps the first
/// of the fewest waypoints. The plain reading of what the route guide wants, exponential in the graph.
void Exhaustive(WaypointBase* at, WaypointBase* to, Route& path, Route& best) {
    // `path` holds the current branch. This push is matched by the pop at the end, so the caller
    // gets its path back unchanged whichever way the call went.
    path.push_back(at);
    if (at == to) {
        // The strict comparison settles ties: a later route of equal length does not replace the
        // first. `best` has to be empty on entry, because a leftover route would count as one
        // already found.
        if (best.empty() || path.size() < best.size()) {
            best = path;
        }
    } else {
        for (const auto& link : at->ActiveLinkedPoints()) {
            WaypointBase* next = link.Get();
            bool seen = false;
            // Looking only at the current path, not at everything visited so far, lets two routes
            // share a waypoint while a cycle still ends the walk.
            for (WaypointBase* p : path)
                seen = seen || p == next;
            // A link can outlive its waypoint and then gives null, so such links are skipped.
            if (next != nullptr && !seen) {
                Exhaustive(next, to, path, best);
            }
        }
    }
    path.pop_back();
}

// Supplies numbered graphs and one shared search object. Names are the waypoint indices, so a
// route reads as a string of digits.
class WaypointRouteSearchTest : public Testing::TestWorld {
protected:
    /// Waypoints "0".."n-1"; each pair (a, b) is an active link a -> b, added in the order given.
    std::vector<WaypointBase*> Graph(int count, const std::vector<std::pair<int, int>>& links) {
        std::vector<WaypointBase*> points;
        for (int i = 0; i < count; ++i) {
            points.push_back(&Make(std::to_string(i)).AddComponent<WaypointBase>());
        }
        // Links are stored in the order they are added, so the order of this list decides which of
        // two equal routes is expected.
        for (auto [a, b] : links) {
            points[static_cast<size_t>(a)]->AddActiveLink(points[static_cast<size_t>(b)]);
        }
        return points;
    }

    // Joins the names without a separator, which stays unambiguous while a graph has at most ten
    // waypoints: 0, 2, 3 gives "023". An empty route gives an empty string.
    static std::string Names(const Route& route) {
        std::string names;
        for (WaypointBase* point : route)
            names += point->GetObject().Name();
        return names;
    }

    // Kept across the searches of a test on purpose, so repeated use on changed or rebuilt graphs
    // is covered too.
    MainProject::WaypointRouteSearch search;
};

TEST_F(WaypointRouteSearchTest, NamedGraphsGiveTheFewestWaypointsFirstInLinkOrder) {
    struct Case {
        const char* name;
        int count;
        std::vector<std::pair<int, int>> links;
        std::vector<std::pair<int, int>> removed;  // links switched off again
        int from, to;
        const char* expected;  // waypoint names; empty for no route
    };
    // In the case where the first branch reaches the middle late, depth-first order meets 0134,
    // then 0234, which merely ties, and then 024, which wins with three waypoints. A search that
    // fixed waypoint 3's route on first sight and never looked further would be caught here.
    const Case cases[] = {
        {"the target is the start", 3, {{0, 1}, {1, 2}}, {}, 1, 1, "1"},
        {"one link", 2, {{0, 1}}, {}, 0, 1, "01"},
        {"links lead one way only", 2, {{0, 1}}, {}, 1, 0, ""},
        {"two equal routes: the first link wins", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}, 0, 3, "013"},
        {"two equal routes, links stored the other way",
         4,
         {{0, 2}, {0, 1}, {1, 3}, {2, 3}},
         {},
         0,
         3,
         "023"},
        {"a longer first route loses to a shorter later one",
         5,
         {{0, 1}, {1, 2}, {2, 4}, {0, 3}, {3, 4}},
         {},
         0,
         4,
         "034"},
        {"the first branch reaches the middle late",
         5,
         {{0, 1}, {1, 3}, {0, 2}, {2, 3}, {3, 4}, {2, 4}},
         {},
         0,
         4,
         "024"},
        {"an inactive link is not followed", 4, {{0, 1}, {1, 3}, {0, 2}, {2, 3}}, {{1, 3}}, 0, 3, "023"},
        {"only inactive links lead there", 3, {{0, 1}, {1, 2}}, {{1, 2}}, 0, 2, ""},
        {"no links at all", 2, {}, {}, 0, 1, ""},
        {"cycles are not walked twice", 4, {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 3}}, {}, 0, 3, "0123"},
    };
    for (const Case& c : cases) {
        const std::vector<WaypointBase*> points = Graph(c.count, c.links);
        // Links are switched off after the whole graph is built, so the remaining ones keep their
        // relative order.
        for (auto [a, b] : c.removed) {
            points[static_cast<size_t>(a)]->RemoveActiveLink(points[static_cast<size_t>(b)]);
        }
        Route route{points[0]};  // stale content must go
        const bool found =
            search.Find(*points[static_cast<size_t>(c.from)], *points[static_cast<size_t>(c.to)], route);
        EXPECT_EQ(Names(route), c.expected) << c.name;
        // The std::string wrapper makes this compare text; two plain character pointers would
        // compare addresses.
        EXPECT_EQ(found, std::string(c.expected) != "") << c.name;
        Route best, path;
        Exhaustive(points[static_cast<size_t>(c.from)], points[static_cast<size_t>(c.to)], path, best);
        // This compares waypoint pointers, so it is stricter than comparing names.
        EXPECT_EQ(route, best) << c.name << ": against every simple route";
        for (WaypointBase* point : points)
            Engine::SceneObject::Destroy(point->GetObject());
        Step();
    }
}

TEST_F(WaypointRouteSearchTest, SeededRandomGraphsMatchTheSearchOfEverySimpleRoute) {
    // The fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated with the same standard library.
    std::mt19937 random(27);
    int compared = 0, withRoute = 0;
    for (int round = 0; round < 300; ++round) {
        const int count = 2 + static_cast<int>(random() % 8);  // 2..9 waypoints
        const int density = 1 + static_cast<int>(random() % 3);
        std::vector<std::pair<int, int>> links;
        for (int a = 0; a < count; ++a) {
            for (int b = 0; b < count; ++b) {
                // A density of 1 to 3 out of 6 gives each ordered pair a chance of about one sixth
                // to one half. Sparse graphs leave some pairs without a route, and dense ones
                // produce many ties.
                if (a != b && static_cast<int>(random() % 6) < density)
                    links.emplace_back(a, b);
            }
        }
        std::shuffle(links.begin(), links.end(), random);  // link order matters for ties
        const std::vector<WaypointBase*> points = Graph(count, links);
        for (int from = 0; from < count; ++from) {
            // Pairs with from equal to to are included; their route is the single waypoint itself.
            for (int to = 0; to < count; ++to) {
                Route route, best, path;
                search.Find(*points[static_cast<size_t>(from)], *points[static_cast<size_t>(to)], route);
                Exhaustive(points[static_cast<size_t>(from)], points[static_cast<size_t>(to)], path, best);
                ASSERT_EQ(Names(route), Names(best)) << "round " << round << " from " << from << " to " << to;
                ++compared;
                withRoute += best.empty() ? 0 : 1;
            }
        }
        for (WaypointBase* point : points)
            Engine::SceneObject::Destroy(point->GetObject());
        Step();
    }
    // Guards the test itself: if each pair had a route, the no-route answer would never be
    // compared.
    EXPECT_LT(withRoute, compared) << "the graphs should include pairs without a route";
}

TEST_F(WaypointRouteSearchTest, LinksChangedBetweenTwoSearchesAreFollowedByTheSecond) {
    using Points = std::vector<WaypointBase*>;
    struct Case {
        const char* name;
        // The vector is passed by reference, so a waypoint appended by a change is visible to the
        // clean-up below.
        std::function<void(Points&)> change;  // may append new waypoints
        const char* expected;
    };
    // 0 -> 1 -> 3 and 0 -> 2 -> 3: the first search takes "013".
    const Case cases[] = {
        {"a link of the route switched off", [](Points& p) { p[1]->RemoveActiveLink(p[3]); }, "023"},
        {"the first link switched off and on again: it comes last in link order",
         [](Points& p) {
             // Removing and adding again turns waypoint 0's link order from 1, 2 into 2, 1, so 023
             // is now the first of the two equal routes.
             p[0]->RemoveActiveLink(p[1]);
             p[0]->AddActiveLink(p[1]);
         },
         "023"},
        {"a shorter link switched on", [](Points& p) { p[0]->AddActiveLink(p[3]); }, "03"},
        {"every link to the target switched off",
         [](Points& p) {
             p[1]->RemoveActiveLink(p[3]);
             p[2]->RemoveActiveLink(p[3]);
         },
         ""},
        {"a waypoint of the route destroyed while a link still leads to it",
         [this](Points& p) {
             Engine::SceneObject::Destroy(p[1]->GetObject());
             Step();
         },
         "023"},
        {"a new waypoint made after one was destroyed, beside the link to the gone one",
         [this](Points& p) {
             // The new waypoint may be given the memory of the destroyed one, so a search that
             // remembered waypoints by address could confuse them. Waypoint 0 then links to the
             // gone waypoint first and to 4 second.
             Engine::SceneObject::Destroy(p[1]->GetObject());
             Step();
             p.push_back(&Make("4").AddComponent<WaypointBase>());
             p[0]->RemoveActiveLink(p[2]);
             p[0]->AddActiveLink(p[4]);
             p[4]->AddActiveLink(p[3]);
         },
         "043"},
    };
    for (const Case& c : cases) {
        Points points = Graph(4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}});
        Route route;
        ASSERT_TRUE(search.Find(*points[0], *points[3], route)) << c.name;
        ASSERT_EQ(Names(route), "013") << c.name;
        // References are taken before the change, because a change may destroy a waypoint and
        // leave its raw pointer in `points` dangling.
        std::vector<Engine::Ref<Engine::SceneObject>> made;
        for (WaypointBase* point : points)
            made.emplace_back(&point->GetObject());
        c.change(points);
        // Starts at index 4, after the original waypoints, so a pointer to a destroyed one is not
        // dereferenced.
        for (size_t i = made.size(); i < points.size(); ++i)
            made.emplace_back(&points[i]->GetObject());
        // `route` still holds 013 from the first search, so this also checks that old content is
        // replaced or cleared.
        EXPECT_EQ(search.Find(*points[0], *points[3], route), std::string(c.expected) != "") << c.name;
        EXPECT_EQ(Names(route), c.expected) << c.name;
        Route best, path;
        Exhaustive(points[0], points[3], path, best);
        EXPECT_EQ(route, best) << c.name << ": against every simple route";
        for (const Engine::Ref<Engine::SceneObject>& object : made) {
            if (Engine::SceneObject* live = object.Get())
                Engine::SceneObject::Destroy(*live);
        }
        Step();
    }
}

}  // namespace
