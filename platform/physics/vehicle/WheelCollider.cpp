/*
 * Ties a wheel's component life to the physics world: it is added when enabled and removed when
 * disabled or, if still registered, when destroyed. Its readings come from the state that the
 * vehicle code writes, not from any calculation of its own motion.
 */
#include "platform/physics/vehicle/WheelCollider.h"

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/vehicle/WheelState.h"

namespace Engine {

TOWNHOLD_COMPONENT(WheelCollider);

WheelCollider::WheelCollider() : state(std::make_unique<WheelState>()) {}

WheelCollider::~WheelCollider() {
    if (state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->RemoveWheel(*this);
        }
    }
}

void WheelCollider::OnEnable() {
    PhysicsWorld::Get().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->RemoveWheel(*this);
    }
}

float WheelCollider::Rpm() const {
    // About 9.55, so a spin of 10 radians per second reads as 95.5 rpm.
    constexpr float RADIANS_PER_SECOND_TO_RPM = 60.0f / (2.0f * 3.14159265f);
    return state->spin * RADIANS_PER_SECOND_TO_RPM;
}

bool WheelCollider::IsGrounded() const {
    return state->grounded;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // Taking the wheel out of the vehicles resets this flag, so an old pose is not reported
    // afterwards.
    if (state->stepped) {
        position = state->position;
        rotation = state->rotation;
        return;
    }
    position = GetTransform().Position();
    rotation = GetTransform().Rotation();
}

}  // namespace Engine
