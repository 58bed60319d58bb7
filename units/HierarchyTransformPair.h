#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "units/HierarchyTransformIdConfig.h"

namespace MainProject::UnitPart {

/// One anchor of a unit's body: its key and where it is.
struct HierarchyTransformPair {
    const HierarchyTransformIdConfig* IdConfig = nullptr;  ///< the anchor's key
    Engine::Ref<Engine::SceneObject> Transform;            ///< the anchor object, whose transform is answered

    template <class V>
    void VisitFields(V& visit) {
        visit("IdConfig", IdConfig);
        visit("Transform", Transform);
    }
};

}  // namespace MainProject::UnitPart
