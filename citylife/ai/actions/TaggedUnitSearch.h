#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class ObjectTag;

/// The nearest unit holding any of some tags, searched again once the last find is old: the unit, and
/// its active transform (its car's while it drives) as the last successful search saw it.
class TaggedUnitSearch {
public:
    /// Forgets what earlier runs found.
    void Clear();
    /// Searches from `from`; a find waits `delay` game seconds before the next is due. A search that
    /// finds nobody clears the unit but keeps the transform of the last find.
    void Search(Engine::Vector3 from, const std::vector<const ObjectTag*>& tags, float delay);
    /// `Search` when the last find is old enough.
    void SearchWhenDue(Engine::Vector3 from, const std::vector<const ObjectTag*>& tags, float delay);

    const UnitPart::UnitIdProxy& Unit() const { return unit; }
    /// Null when nothing was found or that transform's object is gone.
    Engine::SceneObject* Transform() const { return transform.Get(); }
    /// No search has found anyone since `Clear`.
    bool NeverFound() const { return transform.IsUnset(); }

private:
    UnitPart::UnitIdProxy unit;
    Engine::Ref<Engine::SceneObject> transform;
    float nextSearchTime = 0.0f;
};

}  // namespace MainProject
