#include "levelscript/guidance/WaypointRouteSearch.h"

#include <algorithm>

#include "citylife/waypoints/WaypointBase.h"

namespace MainProject {

bool WaypointRouteSearch::IsReached(uint32_t slot) const {
    return slot < reachedStamp.size() && reachedStamp[slot] == stamp;
}

void WaypointRouteSearch::MarkReached(uint32_t slot) {
    if (slot >= reachedStamp.size()) {
        reachedStamp.resize(static_cast<size_t>(slot) + 1, 0);
    }
    reachedStamp[slot] = stamp;
}

bool WaypointRouteSearch::Find(const WaypointBase& from, const WaypointBase& to,
                               std::vector<WaypointBase*>& route) {
    route.clear();
    if (++stamp == 0) {  // wrapped: old stamps could read as this search's
        std::fill(reachedStamp.begin(), reachedStamp.end(), 0);
        stamp = 1;
    }
    nodes.clear();
    nodes.push_back({&from, -1});
    MarkReached(from.Handle().index);
    int32_t found = &from == &to ? 0 : -1;
    for (size_t head = 0; found < 0 && head < nodes.size(); ++head) {
        for (const auto& link : nodes[head].point->ActiveLinkedPoints()) {
            // The link's own handle names the waypoint's slot: a waypoint already reached is passed
            // over without touching it. A link to a destroyed waypoint marks nothing, so a live one
            // that took over its slot is still reached through its own links.
            const uint32_t slot = link.Handle().index;
            if (IsReached(slot)) {
                continue;
            }
            const WaypointBase* next = link.Get();
            if (next == nullptr) {
                continue;
            }
            MarkReached(slot);
            nodes.push_back({next, static_cast<int32_t>(head)});
            if (next == &to) {
                found = static_cast<int32_t>(nodes.size() - 1);
                break;
            }
        }
    }
    if (found < 0) {
        return false;
    }
    for (int32_t at = found; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        route.push_back(const_cast<WaypointBase*>(nodes[static_cast<size_t>(at)].point));
    }
    std::reverse(route.begin(), route.end());
    return true;
}

}  // namespace MainProject
