#pragma once

#include <cstdint>
#include <vector>

namespace MainProject {

class WaypointBase;

/// Finds the shortest chain of active links between two waypoints: fewest waypoints, and among equally
/// short chains the first one met by following each waypoint's active links in their stored order.
/// A breadth-first search that keeps the first parent found gives exactly that chain in O(V + E), so
/// the route guide can afford a search every few tenths of a second on a whole town. The buffers are
/// kept between searches: a steady stream of searches allocates nothing.
class WaypointRouteSearch {
public:
    /// Fills `route` from `from` to `to` (both included; a single waypoint when they are the same) and
    /// returns true; clears it and returns false when no chain of active links leads there.
    bool Find(const WaypointBase& from, const WaypointBase& to, std::vector<WaypointBase*>& route);

private:
    bool Visit(const WaypointBase& point);

    struct Node {
        const WaypointBase* point;
        int32_t parent;  // index in `nodes`; -1 for the start
    };
    std::vector<Node> nodes;  // in the order found: also the search queue
    // Per engine handle slot of a waypoint: the search that last reached it. A new search only bumps
    // the stamp, so nothing is cleared between searches.
    std::vector<uint32_t> reachedStamp;
    uint32_t stamp = 0;
};

}  // namespace MainProject
