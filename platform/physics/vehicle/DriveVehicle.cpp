#include "platform/physics/vehicle/DriveVehicle.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/vehicle/WheelCollider.h"
#include "platform/physics/vehicle/WheelState.h"

namespace Engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265f / 180.0f;
// A wheel spun in the air by its motor would otherwise speed up for ever; about 3,800 rpm.
constexpr float MAX_SPIN = 400.0f;
// How much of a side push tips the body: 1 would roll a car over in every tight turn.
constexpr float ROLL_INFLUENCE = 0.1f;

float Inertia(const WheelCollider& wheel) {
    const float mass = wheel.Mass > 0 ? wheel.Mass : 1.0f;
    return 0.5f * mass * wheel.Radius * wheel.Radius;
}

}  // namespace

DriveVehicle::DriveVehicle(btRigidBody& chassis, btVehicleRaycaster& raycaster,
                           std::span<WheelCollider* const> wheels)
    : btRaycastVehicle(btVehicleTuning{}, &chassis, &raycaster),
      wheels(wheels),
      sideAxis(wheels.size()),
      sideImpulse(wheels.size()) {
    // x right, y up, z forward, as the rest of the world.
    setCoordinateSystem(0, 1, 2);
}

btRaycastVehicle::btVehicleTuning DriveVehicle::TuningOf(const WheelCollider& wheel) {
    btVehicleTuning tuning;
    tuning.m_suspensionStiffness = std::max(0.0f, wheel.SuspensionStiffness);
    tuning.m_suspensionCompression = std::max(0.0f, wheel.SuspensionDamping);
    tuning.m_suspensionDamping = std::max(0.0f, wheel.SuspensionDamping);
    tuning.m_maxSuspensionTravelCm = std::max(0.0f, wheel.SuspensionDistance) * 100.0f;
    tuning.m_frictionSlip = 1.0f;  // grip is the wheel's own, read every step
    return tuning;
}

void DriveVehicle::updateAction(btCollisionWorld* world, btScalar step) {
    for (int i = 0; i < getNumWheels(); ++i) {
        const WheelCollider& wheel = *wheels[static_cast<size_t>(i)];
        m_wheelInfo[i].m_steering = wheel.SteerAngle * DEGREES_TO_RADIANS;
        m_wheelInfo[i].m_rollInfluence = ROLL_INFLUENCE;
    }
    btRaycastVehicle::updateAction(world, step);
    for (int i = 0; i < getNumWheels(); ++i) {
        WheelState& state = *wheels[static_cast<size_t>(i)]->state;
        btWheelInfo& info = m_wheelInfo[i];
        // Bullet rolls the wheel with the body; ours rolls with its own spin. The pose is made again after
        // the body moved, which also clears Bullet's contact flag: keep it first.
        state.grounded = info.m_raycastInfo.m_isInContact;
        state.angle = std::remainder(state.angle + state.spin * step, 2.0f * 3.14159265f);
        info.m_rotation = state.angle;
        info.m_deltaRotation = state.spin * step;
        updateWheelTransform(i, false);
        state.position = BulletMath::FromBullet(info.m_worldTransform.getOrigin());
        state.rotation = BulletMath::FromBullet(info.m_worldTransform.getRotation());
        state.stepped = true;
    }
}

float DriveVehicle::TowardRest(float spin, float brake) {
    return std::fabs(spin) <= brake ? 0.0f : spin - std::copysign(brake, spin);
}

void DriveVehicle::updateFriction(btScalar step) {
    for (int i = 0; i < getNumWheels(); ++i) {
        WheelCollider& wheel = *wheels[static_cast<size_t>(i)];
        WheelState& state = *wheel.state;
        const float inertia = Inertia(wheel);
        state.spin += wheel.MotorTorque / inertia * step;
        sideImpulse[static_cast<size_t>(i)] = 0;
        const btWheelInfo::RaycastInfo& ray = m_wheelInfo[i].m_raycastInfo;
        if (!ray.m_isInContact || ray.m_groundObject == nullptr || !Grip(i, inertia, step)) {
            state.spin = TowardRest(state.spin, std::max(0.0f, wheel.BrakeTorque) / inertia * step);
        }
        state.spin = std::clamp(state.spin, -MAX_SPIN, MAX_SPIN);
    }
    for (int i = 0; i < getNumWheels(); ++i) {
        ApplySideGrip(i);
    }
}

bool DriveVehicle::Grip(int index, float inertia, float step) {
    const auto at = static_cast<size_t>(index);
    WheelCollider& wheel = *wheels[at];
    float& spin = wheel.state->spin;
    btWheelInfo& info = m_wheelInfo[index];
    btRigidBody& chassis = *getRigidBody();
    const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
    const btVector3& contact = info.m_raycastInfo.m_contactPointWS;

    // The axle as the wheel is turned, laid on the ground; rolling is across it.
    const btMatrix3x3& basis = info.m_worldTransform.getBasis();
    btVector3 axle = -btVector3(basis[0][0], basis[1][0], basis[2][0]);
    axle -= normal * axle.dot(normal);
    if (axle.length2() < 1e-8f) {
        return false;
    }
    axle.normalize();
    const btVector3 forward = normal.cross(axle).normalized();
    sideAxis[at] = axle;

    // Across: Bullet's impulse that takes out the sideways slide.
    btScalar side = 0;
    resolveSingleBilateral(chassis, contact, getFixedBody(), contact, 0, axle, side, step);
    side *= std::max(0.0f, wheel.SidewaysFriction.Stiffness);

    // Along, while the tyre grips, wheel and body roll together: the rim speed they share keeps their
    // momentum, and the brake slows the pair (the body's share is by far the larger) toward rest.
    const float radius = wheel.Radius;
    const float chassisShare = chassis.computeImpulseDenominator(contact, forward);
    if (chassisShare <= 0) {
        return false;
    }
    const float bodyMass = 1.0f / chassisShare;  // as the contact point feels it along `forward`
    const btVector3 arm = contact - chassis.getCenterOfMassPosition();
    // Gravity joins in the same step: a braked car on a slope must not creep by a step's fall each step.
    const float roadSpeed = (chassis.getVelocityInLocalPoint(arm) + chassis.getGravity() * step).dot(forward);
    const float pairInertia = inertia + bodyMass * radius * radius;
    const float rolling = (inertia * spin + bodyMass * radius * roadSpeed) / pairInertia;
    const float braked = TowardRest(rolling, std::max(0.0f, wheel.BrakeTorque) / pairInertia * step);
    float along = (braked * radius - roadSpeed) * bodyMass;

    // The load on the tyre caps its grip: along by its own stiffness, and both together in one circle.
    const float load = std::clamp(info.m_wheelsSuspensionForce, 0.0f, info.m_maxSuspensionForce);
    const float limit = load * step * std::max(0.0f, wheel.ForwardFriction.Grip);
    const float alongLimit = limit * std::max(0.0f, wheel.ForwardFriction.Stiffness);
    bool slides = std::fabs(along) > alongLimit;
    along = std::clamp(along, -alongLimit, alongLimit);
    const float sideLimit = load * step * std::max(0.0f, wheel.SidewaysFriction.Grip);
    const float circle = std::max(limit, sideLimit);
    const float total = std::sqrt(along * along + side * side);
    if (total > circle && total > 0) {
        along *= circle / total;
        side *= circle / total;
        slides = true;
    }
    // Each wheel's pull is on the body before the next wheel measures it: four wheels each stopping the
    // whole body alone would overshoot and rock it back and forth.
    if (along != 0) {
        chassis.applyImpulse(forward * along, arm);
    }
    sideImpulse[at] = side;
    if (!slides) {
        spin = braked;
        return true;
    }
    // Sliding: the road pulls the rim by what the tyre could hold; the brake then acts on the wheel alone.
    spin -= along * radius / inertia;
    return false;
}

void DriveVehicle::ApplySideGrip(int index) {
    const auto at = static_cast<size_t>(index);
    if (sideImpulse[at] == 0) {
        return;
    }
    btRigidBody& chassis = *getRigidBody();
    const btWheelInfo& info = m_wheelInfo[index];
    btVector3 arm = info.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition();
    // Pushing lower than the contact keeps the body from tipping over in turns.
    const btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(1);
    arm -= up * (up.dot(arm) * (1.0f - info.m_rollInfluence));
    chassis.applyImpulse(sideAxis[at] * sideImpulse[at], arm);
}

}  // namespace Engine
