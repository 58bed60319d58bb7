#pragma once

#include "frame/units/IUnit.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

/// One hiding spot: a transform and the unit hiding there, if any.
class HideAndSeekZone {
public:
    explicit HideAndSeekZone(Engine::SceneObject* spot) : spot(spot) {}

    /// The spot's transform, or null once its object is gone.
    Engine::Transform* Transform() const {
        Engine::SceneObject* object = spot.Get();
        return object != nullptr ? &object->GetTransform() : nullptr;
    }
    /// The unit hiding here, or null when the spot is free.
    UnitPart::IUnit* OccupiedUnit() const { return occupiedUnit.Get(); }
    void SetOccupiedUnit(UnitPart::IUnit* unit) { occupiedUnit = unit; }

private:
    Engine::Ref<Engine::SceneObject> spot;
    Engine::Ref<UnitPart::IUnit> occupiedUnit;
};

}  // namespace MainProject
