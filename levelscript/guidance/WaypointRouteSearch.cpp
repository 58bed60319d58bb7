#include "levelscript/guidance/WaypointRouteSearch.h"

#include <algorithm>

#include "citylife/waypoints/WaypointBase.h"

namespace MainProject {

bool WaypointRouteSearch::Visit(const WaypointBase& point) {
    const uint32_t slot = point.Handle().index;
    if (slot >= reachedStamp.size()) {
        reachedStamp.resize(static_cast<size_t>(slot) + 1, 0);
    }
    if (reachedStamp[slot] == stamp) {
        return false;
    }
    reachedStamp[slot] = stamp;
    return true;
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
    Visit(from);
    int32_t found = &from == &to ? 0 : -1;
    for (size_t head = 0; found < 0 && head < nodes.size(); ++head) {
        for (const auto& link : nodes[head].point->ActiveLinkedPoints()) {
            const WaypointBase* next = link.Get();
            if (next == nullptr || !Visit(*next)) {
                continue;
            }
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
