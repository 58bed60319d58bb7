#pragma once

#include <memory>
#include <unordered_set>

#include "frame/tags/ObjectTagRegistrarOnEnable.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

class InteractionBase;

namespace UnitPart {
class IUnit;
}

/// A place in the town where a unit can do something (sit, play a short scene). It is found by its
/// tags, which it holds while enabled; the AI walks a unit to `StartPosition` and starts it there.
/// A point runs one interaction at a time and rests for its cooldown afterwards.
class UnitInteractionPoint : public ObjectTagRegistrarOnEnable {
public:
    /// The units using or heading for the point; kept by the AI action that claims the point.
    std::unordered_set<UnitPart::UnitIdProxy> Occupants;

    /// Where a unit stands to start: the start point's position, or the point's own without one.
    Engine::Vector3 StartPosition() const;
    /// Whether the unit may start the point's interaction now.
    virtual bool CanInteract(const UnitPart::IUnit& unit) const = 0;
    /// Starts the point's interaction for the unit and returns it (null when none could start).
    virtual std::shared_ptr<InteractionBase> StartInteraction(UnitPart::IUnit& unit) = 0;
    /// Interrupts the running interaction, if any, and starts the cooldown.
    virtual void StopCurrentInteraction() = 0;

    /// What kind of point it is, for the run report.
    virtual const char* Kind() const { return "UnitInteractionPoint"; }
    /// An interaction of the point is running.
    virtual bool IsBusy() const { return false; }
    /// Interactions started here.
    virtual int Uses() const { return 0; }

    template <class V>
    void VisitFields(V& visit) {
        ObjectTagRegistrarOnEnable::VisitFields(visit);
        visit("startPoint", startPoint);
    }

protected:
    Engine::Ref<Engine::SceneObject> startPoint;  ///< the object whose position is the start; optional
};

}  // namespace MainProject
