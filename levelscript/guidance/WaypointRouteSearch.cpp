#include "levelscript/guidance/WaypointRouteSearch.h"

#include <algorithm>

#include "citylife/waypoints/WaypointBase.h"

namespace MainProject {

void WaypointRouteSearch::ForgetIfStale() {
    const uint64_t version = WaypointBase::LinksVersion();
    if (copyMade && version == linksVersion) {
        return;
    }
    // Only the slots in use are cleared (by the slot kept, as a waypoint may be gone): a change costs
    // the size of the graph, not of the engine.
    for (const Node& node : nodes) {
        nodeOfSlot[node.slot] = NONE;
    }
    nodes.clear();
    links.clear();
    reachedStamp.clear();
    parent.clear();
    linksVersion = version;
    copyMade = true;
}

int32_t WaypointRouteSearch::NodeOf(const WaypointBase& point) {
    const uint32_t slot = point.Handle().index;
    if (slot >= nodeOfSlot.size()) {
        nodeOfSlot.resize(static_cast<size_t>(slot) + 1, NONE);
    }
    int32_t& node = nodeOfSlot[slot];
    if (node == NONE) {
        node = static_cast<int32_t>(nodes.size());
        nodes.push_back({const_cast<WaypointBase*>(&point), slot, NONE, NONE});
        reachedStamp.push_back(0);
        parent.push_back(NONE);
    }
    return node;
}

void WaypointRouteSearch::ReadLinks(int32_t node) {
    const WaypointBase& point = *nodes[static_cast<size_t>(node)].point;
    const int32_t first = static_cast<int32_t>(links.size());
    for (const auto& link : point.ActiveLinkedPoints()) {
        // A link to a destroyed waypoint leads nowhere; a live one that takes over its slot later
        // comes with a new copy.
        if (const WaypointBase* next = link.Get()) {
            links.push_back(NodeOf(*next));
        }
    }
    Node& read = nodes[static_cast<size_t>(node)];  // NodeOf may have moved the nodes
    read.firstLink = first;
    read.endLink = static_cast<int32_t>(links.size());
}

void WaypointRouteSearch::NextStamp() {
    if (++stamp == 0) {  // wrapped: old stamps could read as this search's
        std::fill(reachedStamp.begin(), reachedStamp.end(), 0);
        stamp = 1;
    }
}

bool WaypointRouteSearch::Find(const WaypointBase& from, const WaypointBase& to,
                               std::vector<WaypointBase*>& route) {
    route.clear();
    ForgetIfStale();
    NextStamp();
    const int32_t start = NodeOf(from);
    const int32_t goal = NodeOf(to);
    queue.clear();
    queue.push_back(start);
    reachedStamp[static_cast<size_t>(start)] = stamp;
    parent[static_cast<size_t>(start)] = NONE;
    bool found = start == goal;
    for (size_t head = 0; !found && head < queue.size(); ++head) {
        const int32_t at = queue[head];
        if (nodes[static_cast<size_t>(at)].firstLink == NONE) {
            ReadLinks(at);
        }
        const Node& node = nodes[static_cast<size_t>(at)];
        for (int32_t l = node.firstLink; l < node.endLink; ++l) {
            const int32_t next = links[static_cast<size_t>(l)];
            uint32_t& reached = reachedStamp[static_cast<size_t>(next)];
            if (reached == stamp) {
                continue;
            }
            reached = stamp;
            parent[static_cast<size_t>(next)] = at;
            queue.push_back(next);
            if (next == goal) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        return false;
    }
    size_t length = 0;
    for (int32_t at = goal; at != NONE; at = parent[static_cast<size_t>(at)]) {
        ++length;
    }
    route.resize(length);  // filled from the goal back: no reversal
    for (int32_t at = goal; at != NONE; at = parent[static_cast<size_t>(at)]) {
        route[--length] = nodes[static_cast<size_t>(at)].point;
    }
    return true;
}

}  // namespace MainProject
