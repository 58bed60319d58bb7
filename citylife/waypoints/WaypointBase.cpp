/*
 * Keeps the links of the waypoint graph up to date and picks a random way on. Enabling a waypoint
 * copies its authored neighbours into the active list, and with AutoAddBackLink also adds it to
 * theirs; disabling takes those links out again. GetNextPoint chooses from the active list alone.
 * Real changes to an active list, and a waypoint's destruction, raise the shared linksVersion,
 * which tells the holder of a copied graph that the copy is out of date.
 */
#include "citylife/waypoints/WaypointBase.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(WaypointBase);

float WaypointBase::SqrDistanceTo(Engine::Vector3 position) const {
    return (Target().Position() - position).SqrMagnitude();
}

WaypointBase::~WaypointBase() {
    ++linksVersion;  // links to this waypoint now lead nowhere
}

void WaypointBase::OnEnable() {
    for (const Engine::Ref<WaypointBase>& linked : linkedPoints) {
        AddActiveLink(linked.Get());
    }
    if (!AutoAddBackLink) {
        return;
    }
    // A neighbour that lists this waypoint itself is skipped, since its own OnEnable adds the
    // link; OnDisable uses the same test, so the two stay paired.
    for (const Engine::Ref<WaypointBase>& linked : linkedPoints) {
        WaypointBase* point = linked.Get();
        if (point != nullptr && !point->Lists(this)) {
            point->AddActiveLink(this);
        }
    }
}

void WaypointBase::OnDisable() {
    // Goes through the authored list, so active links that others added to this waypoint stay.
    for (const Engine::Ref<WaypointBase>& linked : linkedPoints) {
        RemoveActiveLink(linked.Get());
    }
    if (!AutoAddBackLink) {
        return;
    }
    // A neighbour that lists this waypoint itself keeps it: the choice skips inactive waypoints anyway.
    for (const Engine::Ref<WaypointBase>& linked : linkedPoints) {
        WaypointBase* point = linked.Get();
        if (point != nullptr && !point->Lists(this)) {
            point->RemoveActiveLink(this);
        }
    }
}

WaypointBase* WaypointBase::GetNextPoint(const PointCheckDelegate& exclude) const {
    if (activeLinkedPoints.empty()) {
        return nullptr;
    }
    // The delegate is asked once per neighbour; both passes then read the same list. The outermost
    // call reuses one list, so a steady stream of choices allocates nothing; a delegate that itself
    // asks a waypoint gets a list of its own. Main thread only.
    static std::vector<WaypointBase*> reused;
    static int depth = 0;
    std::vector<WaypointBase*> nested;
    std::vector<WaypointBase*>& candidates = depth == 0 ? reused : nested;
    struct DepthGuard {
        int& counter;
        explicit DepthGuard(int& value) : counter(++value) {}
        ~DepthGuard() { --counter; }
    } guard(depth);
    // The reused list still holds the previous call's candidates.
    candidates.clear();
    float total = 0.0f;
    for (const Engine::Ref<WaypointBase>& linked : activeLinkedPoints) {
        WaypointBase* point = linked.Get();
        if (point == nullptr || !point->GetObject().IsActiveInHierarchy() || (exclude && exclude(*point))) {
            continue;
        }
        candidates.push_back(point);
        total += point->Weight;
    }
    // Walks r down through the weights: with weights 1 and 3 the total is 4, and r = 2.5 passes
    // the first, becomes 1.5 and lands on the second. With no candidates the loop does not run and
    // the answer is null.
    float r = Engine::Random::Range(0.0f, total);
    for (WaypointBase* point : candidates) {
        if (r <= point->Weight) {
            return point;
        }
        r -= point->Weight;
    }
    return nullptr;
}

void WaypointBase::AddActiveLink(WaypointBase* point) {
    // The repeat test comes before the limit, so adding a known neighbour to a full list is not
    // reported as an error.
    if (point == nullptr || LeadsTo(point)) {
        return;
    }
    if (activeLinkedPoints.size() >= MAX_ACTIVE_LINKS) {
        if (!reportedTooManyLinks) {
            reportedTooManyLinks = true;
            Engine::Log::Error("[Waypoints] " + GetObject().Name() + ": more than " +
                               std::to_string(MAX_ACTIVE_LINKS) + " linked waypoints; the rest are left out");
        }
        return;
    }
    activeLinkedPoints.emplace_back(point);
    ++linksVersion;
}

void WaypointBase::RemoveActiveLink(const WaypointBase* point) {
    if (point == nullptr) {
        return;
    }
    const auto found =
        std::find_if(activeLinkedPoints.begin(), activeLinkedPoints.end(),
                     [point](const Engine::Ref<WaypointBase>& linked) { return linked == point; });
    if (found != activeLinkedPoints.end()) {
        // Erasing keeps the order of the rest, on which the weighted walk in GetNextPoint depends
        // for a given random number.
        activeLinkedPoints.erase(found);
        ++linksVersion;
    }
}

bool WaypointBase::LeadsTo(const WaypointBase* point) const {
    return std::any_of(activeLinkedPoints.begin(), activeLinkedPoints.end(),
                       [point](const Engine::Ref<WaypointBase>& linked) { return linked == point; });
}

bool WaypointBase::Lists(const WaypointBase* point) const {
    return std::any_of(linkedPoints.begin(), linkedPoints.end(),
                       [point](const Engine::Ref<WaypointBase>& linked) { return linked == point; });
}

}  // namespace MainProject
