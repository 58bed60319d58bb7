#pragma once

#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/ai/movement/NavigationParams.h"
#include "frame/steps/StepSequence.h"
#include "frame/units/IUnit.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector3.h"

/// The walk bodies behind `MoveExtensions`. They take everything by value, as a step sequence outlives
/// the call that made it, and hold the unit and the avoided object by weak reference.
namespace MainProject::NavigationWalks {

/// Follows the corners of one path. `clearAtStart` clears the unit's direction before the path is
/// asked; `needInterrupt` may be empty; `timeLimit` is in seconds of game time, 0 or less for none.
StepSequence CornerWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target, NavigationParams params,
                        MoveExtensions::NeedInterrupt needInterrupt, float timeLimit, bool clearAtStart);

/// Follows the corners of a path, turning onto a detour whenever the course points at `aroundTarget`.
StepSequence DetourWalk(Engine::Ref<UnitPart::IUnit> unit, Engine::Vector3 target,
                        MoveExtensions::NeedInterrupt needInterrupt,
                        Engine::Ref<Engine::SceneObject> aroundTarget, bool moveToFinishAccurate);

}  // namespace MainProject::NavigationWalks
