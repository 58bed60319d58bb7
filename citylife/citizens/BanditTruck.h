#pragma once

#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

class ParkourObstacleVan;

/// The robbers' van, found by its tags: robbers run to its anchor and climb in. Once one has climbed
/// in it carries a passenger for the rest of the level, which the level script's truck watch reads.
class BanditTruck : public ObjectTagRegistrarOnEnable {
public:
    /// Where a robber runs to board; the van's own object without an anchor.
    Engine::SceneObject& TargetAnchor() const {
        return targetAnchor.Get() != nullptr ? *targetAnchor.Get() : GetObject();
    }
    /// Someone climbed in during this level.
    bool HasAnyPassanger() const { return hasAnyPassanger; }

    /// A climb into the van ended: the climber rides along, out of sight.
    void OnClimbCompleted(Engine::SceneObject& climber);

    /// Listens to the climbs of the boarding step below the van.
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        ObjectTagRegistrarOnEnable::VisitFields(visit);
        visit("targetAnchor", targetAnchor);
    }

private:
    Engine::Ref<Engine::SceneObject> targetAnchor;  // optional
    bool hasAnyPassanger = false;
    Engine::Ref<ParkourObstacleVan> boardingStep;  ///< the step listened to, once started
};

}  // namespace MainProject
