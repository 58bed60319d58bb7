#pragma once

#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace MainProject {

class UserUnitController;

/// The point the ambient town (traffic, citizens) gathers around: where the player's body is (its car
/// while driving), pushed ahead along the body's velocity so that a moving player finds the town
/// filled in front, not behind.
struct PlayerReferencePoint {
    /// Speeds at or below this count as standing, metres per second.
    static constexpr float STILL_SPEED = 0.1f;
    /// From this speed on the full offset is used, metres per second.
    static constexpr float FULL_OFFSET_SPEED = 10.0f;

    /// `position` moved by `maxOffset` × min(speed / 10, 1) along the velocity; `position` itself
    /// while the speed is at most `STILL_SPEED`.
    static Engine::Vector3 Ahead(Engine::Vector3 position, Engine::Vector3 velocity, float maxOffset);

    /// The point for the player's record: its car's velocity while it drives, else the unit's
    /// locomotion. Without a live player unit the camera's position; the origin without a camera.
    static Engine::Vector3 Of(const UserUnitController* user, const Engine::Camera* camera, float maxOffset);

    /// The point of the loaded level, with its player record and the main camera.
    static Engine::Vector3 Current(float maxOffset);
};

}  // namespace MainProject
