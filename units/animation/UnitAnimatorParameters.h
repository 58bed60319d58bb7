#pragma once

#include "platform/anim/Animator.h"

namespace MainProject::UnitPart::UnitAnimatorParameters {

// The names the unit state machines carry, hashed once.
inline const int SPEED = Engine::Animator::StringToHash("Speed");
inline const int SIDE_SPEED = Engine::Animator::StringToHash("SideSpeed");
inline const int CLIMB = Engine::Animator::StringToHash("Climb");
inline const int STOP_CLIMB = Engine::Animator::StringToHash("StopClimb");
inline const int HIDE = Engine::Animator::StringToHash("Hide");
inline const int SIT = Engine::Animator::StringToHash("Sit");
inline const int PARKOUR = Engine::Animator::StringToHash("Parkour");
inline const int GET_HIT = Engine::Animator::StringToHash("GetHit");
inline const int ENTER_CAR = Engine::Animator::StringToHash("EnterCar");
/// The bool and the state of that name.
inline const int CUSTOM = Engine::Animator::StringToHash("Custom");

inline constexpr const char* NO_MASK_LAYER = "AttackLayer-NoMask";
inline constexpr const char* CUSTOM_CLIP = "custom";

}  // namespace MainProject::UnitPart::UnitAnimatorParameters
