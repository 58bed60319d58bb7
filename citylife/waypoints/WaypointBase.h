#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/FieldRange.h"

namespace Engine {
class Transform;
}

namespace MainProject {

/// A point of the town's walking and driving graph. It leads to the waypoints in `linkedPoints` while
/// enabled; walkers and drivers pick the next one at random in proportion to the neighbours' weights.
class WaypointBase : public Engine::Component {
public:
    /// True means "exclude this candidate".
    using PointCheckDelegate = std::function<bool(const WaypointBase&)>;

    /// Keeps a sum of weights finite.
    static constexpr float MAX_WEIGHT = 1.0e6f;
    /// A waypoint leads to at most this many others; a street crossing needs a handful. Bounds every
    /// search of the active list.
    static constexpr size_t MAX_ACTIVE_LINKS = 64;

    float Weight = 1.0f;           ///< share in a random choice among a waypoint's neighbours, 0..MAX_WEIGHT
    bool AutoAddBackLink = false;  ///< also make every linked waypoint lead back here

    template <class V>
    void VisitFields(V& visit) {
        visit("Weight", Weight, Engine::FieldRange::Between(0, MAX_WEIGHT));
        visit("AutoAddBackLink", AutoAddBackLink);
        visit("linkedPoints", linkedPoints);
    }

    ~WaypointBase() override;

    void OnEnable() override;
    void OnDisable() override;

    /// Goes up whenever any waypoint's active links change or a waypoint goes away: a copy of the graph
    /// taken at one version still reads as the live links while the version stays.
    static uint64_t LinksVersion() { return linksVersion; }

    /// A random active neighbour that `exclude` (when given) does not reject, chosen in proportion to
    /// the weights with the game's seeded random; null when there is none.
    WaypointBase* GetNextPoint(const PointCheckDelegate& exclude = nullptr) const;

    /// The waypoint's own transform; its position is the waypoint's position.
    Engine::Transform& Target() const { return GetTransform(); }
    /// Squared distance from the waypoint to `position`.
    float SqrDistanceTo(Engine::Vector3 position) const;
    /// The nearest of `points` that is strictly nearer to `position` than `bestSqr` (squared), which
    /// it lowers to that point's; null when none is. Gone entries are passed over.
    template <class T>
    static T* Closest(const std::vector<Engine::Ref<T>>& points, Engine::Vector3 position, float& bestSqr) {
        T* closest = nullptr;
        for (const Engine::Ref<T>& entry : points) {
            T* point = entry.Get();
            if (point == nullptr) {
                continue;
            }
            const float distance = point->SqrDistanceTo(position);
            if (distance < bestSqr) {
                bestSqr = distance;
                closest = point;
            }
        }
        return closest;
    }

    /// The waypoints this one leads to now, in the order they were added. Built at run time.
    const std::vector<Engine::Ref<WaypointBase>>& ActiveLinkedPoints() const { return activeLinkedPoints; }
    /// Adds a neighbour unless it is already there (or null); past `MAX_ACTIVE_LINKS` it is left out,
    /// with one error line for the waypoint.
    void AddActiveLink(WaypointBase* point);
    /// Removes a neighbour when it is there.
    void RemoveActiveLink(const WaypointBase* point);
    bool LeadsTo(const WaypointBase* point) const;

    /// The authored neighbours; entries may be empty.
    const std::vector<Engine::Ref<WaypointBase>>& LinkedPoints() const { return linkedPoints; }
    void SetLinkedPoints(std::vector<Engine::Ref<WaypointBase>> points) { linkedPoints = std::move(points); }

private:
    bool Lists(const WaypointBase* point) const;

    std::vector<Engine::Ref<WaypointBase>> linkedPoints;
    std::vector<Engine::Ref<WaypointBase>> activeLinkedPoints;  // insertion order, no repeats
    bool reportedTooManyLinks = false;
    static inline uint64_t linksVersion = 0;  // main thread only, like the links
};

}  // namespace MainProject
