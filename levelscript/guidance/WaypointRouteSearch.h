#pragma once

#include <cstdint>
#include <vector>

namespace MainProject {

class WaypointBase;

/// Finds the shortest chain of active links between two waypoints: fewest waypoints, and among equally
/// short chains the first one met by following each waypoint's active links in their stored order.
/// A breadth-first search that keeps the first parent found gives exactly that chain in O(V + E), so
/// the route guide can afford a search every few tenths of a second on a whole town.
///
/// The search runs over a compact copy of the graph: waypoints by index, each one's active links as a
/// range of indices in stored order. The copy is filled in as searches reach new waypoints and thrown
/// away whenever any waypoint's links change or a waypoint goes away, so it always reads as the live
/// links do. The copy and the search buffers are kept between searches: a steady stream of searches
/// allocates nothing.
class WaypointRouteSearch {
public:
    /// Fills `route` from `from` to `to` (both included; a single waypoint when they are the same) and
    /// returns true; clears it and returns false when no chain of active links leads there.
    bool Find(const WaypointBase& from, const WaypointBase& to, std::vector<WaypointBase*>& route);

private:
    static constexpr int32_t NONE = -1;

    /// Throws the copy away when the waypoints' links changed since it was made.
    void ForgetIfStale();
    /// The index of `point` in the copy, adding it (its links not read yet) when new.
    int32_t NodeOf(const WaypointBase& point);
    /// Reads the active links of node `node` into the copy, once.
    void ReadLinks(int32_t node);
    /// Starts a new search: every node reads as not reached.
    void NextStamp();

    struct Node {
        WaypointBase* point;
        uint32_t slot;      // the waypoint's engine handle slot, read while it was alive
        int32_t firstLink;  // range in `links`; NONE until the links are read
        int32_t endLink;
    };
    uint64_t linksVersion = 0;  // the waypoints' link version the copy was made at
    bool copyMade = false;
    std::vector<int32_t> nodeOfSlot;  // per engine handle slot of a waypoint: its node, or NONE
    std::vector<Node> nodes;
    std::vector<int32_t> links;  // link targets as node indices
    // Per node: the search that last reached it (so nothing is cleared between searches) and the node
    // it was reached from then (NONE for the start). Apart, as most links only test the stamp.
    std::vector<uint32_t> reachedStamp;
    std::vector<int32_t> parent;
    std::vector<int32_t> queue;
    uint32_t stamp = 0;
};

}  // namespace MainProject
