#pragma once

#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

/// The robbers' van, found by its tags: robbers run to its anchor and board it. The level script
/// decides who rides and when it leaves; until then it carries nobody.
class BanditTruck : public ObjectTagRegistrarOnEnable {
public:
    /// Where a robber runs to board; the van's own object without an anchor.
    Engine::SceneObject& TargetAnchor() const {
        return targetAnchor.Get() != nullptr ? *targetAnchor.Get() : GetObject();
    }
    /// Someone rides in the van.
    virtual bool HasAnyPassanger() const { return false; }

    template <class V>
    void VisitFields(V& visit) {
        ObjectTagRegistrarOnEnable::VisitFields(visit);
        visit("targetAnchor", targetAnchor);
    }

private:
    Engine::Ref<Engine::SceneObject> targetAnchor;  // optional
};

}  // namespace MainProject
