#pragma once

#include "units/animation/AnimationControllerBase.h"

namespace MainProject::UnitPart {

/// The animation driver of every unit but the player's.
class CommonAnimationController : public AnimationControllerBase {};

}  // namespace MainProject::UnitPart
