#pragma once

#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/ai/movement/NavigationParams.h"
#include "frame/steps/StepSequence.h"
#include "frame/units/IUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"
#include "units/movement/IUnitInputProvider.h"

/// The walk bodies behind `MoveExtensions`. They take everything by value, as a step sequence outlives
/// the call that made it, and hold the unit and the avoided object by weak reference.
namespace MainProject::NavigationWalks {

/// A unit's input provider held through its component's weak reference: a walk reads it once per step,
/// and found once it costs no type search.
class WalkerInput {
public:
    explicit WalkerInput(const UnitPart::IUnit& unit) {
        for (const auto& component : unit.sceneObject().Components()) {
            if (auto* found = dynamic_cast<UnitPart::IUnitInputProvider*>(component.get())) {
                owner = component.get();
                provider = found;
                return;
            }
        }
    }
    /// Null once the provider's component is destroyed (or when the unit had none).
    UnitPart::IUnitInputProvider* Get() const { return owner ? provider : nullptr; }

private:
    Engine::Ref<Engine::Component> owner;
    UnitPart::IUnitInputProvider* provider = nullptr;
};

/// Follows the corners of one path. `clearAtStart` clears the unit's direction before the path is
/// asked; `needInterrupt` may be empty; `timeLimit` is in seconds of game time, 0 or less for none.
StepSequence CornerWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target, NavigationParams params,
                        MoveExtensions::NeedInterrupt needInterrupt, float timeLimit, bool clearAtStart);

/// Follows the corners of a path, turning onto a detour whenever the course points at `aroundTarget`.
StepSequence DetourWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target,
                        MoveExtensions::NeedInterrupt needInterrupt,
                        Engine::Ref<Engine::SceneObject> aroundTarget, bool moveToFinishAccurate);

}  // namespace MainProject::NavigationWalks
