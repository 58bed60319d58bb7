#include "platform/physics/joints/Joint.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/joints/JointState.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

namespace {

btTransform Offset(const Vector3& offset) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(offset));
}

/// Columns x = axis, y = the secondary axis made perpendicular, z = their cross.
btMatrix3x3 Basis(Vector3 axis, Vector3 secondary) {
    btVector3 x = ToBullet(axis);
    // An axis shorter than about 1e-6 cannot be normalized, so x stands in for it.
    if (x.length2() < 1e-12f) {
        x = btVector3(1, 0, 0);
    }
    x.normalize();
    btVector3 y = ToBullet(secondary);
    // Removes the part of the secondary axis that lies along x: axis (1,0,0) with secondary
    // (1,1,0) leaves y = (0,1,0) and z = (0,0,1).
    y -= x * x.dot(y);
    // The 0.9 test picks a helper axis well away from x, so the cross product cannot vanish. With
    // both axes (0,1,0), y becomes (1,0,0) cross (0,1,0) = (0,0,1).
    if (y.length2() < 1e-8f) {
        // Secondary along the axis: any perpendicular does.
        y = std::fabs(x.x()) < 0.9f ? btVector3(1, 0, 0).cross(x) : btVector3(0, 1, 0).cross(x);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its values row by row, so x, y and z are interleaved to end up as
    // columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

}  // namespace

Joint::Joint() : state(std::make_unique<JointState>()) {}

Joint::~Joint() {
    // A joint the world still keeps must be taken out before its memory goes. The world may
    // already be gone, hence the null check.
    if (state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->RemoveJoint(*this);
        }
    }
}

void Joint::OnEnable() {
    // Only the first enable captures the pose; switching a joint off and on again after the object
    // moved keeps the old rest pose.
    if (!state->hasRest) {
        CaptureRest(ConnectedBody.Get());
    }
    PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->RemoveJoint(*this);
    }
}

Vector3 Joint::SecondaryAxis() const {
    return Vector3::Up();
}

void Joint::SetRestPose() {
    CaptureRest(ConnectedBody.Get());
}

Vector3 Joint::CurrentForce() const {
    return IsWorking() ? state->lastForce : Vector3::Zero();
}

Vector3 Joint::CurrentTorque() const {
    return IsWorking() ? state->lastTorque : Vector3::Zero();
}

bool Joint::IsWorking() const {
    return state->constraint != nullptr || state->byForces;
}

Vector3 Joint::ApplyForces(const JointBuild&) {
    return Vector3::Zero();
}

btTypedConstraint* Joint::Constraint() const {
    return state->constraint.get();
}

bool Joint::IsBroken() const {
    return state->broken;
}

// Builds the joint's frame in world space, then stores it relative to each object. For an
// unrotated, unscaled object at (0,5,0) with anchor (0,1,0) and no connected body, the own frame
// sits at (0,1,0) and the world-side frame at (0,6,0).
void Joint::CaptureRest(const Rigidbody* connected) {
    const Transform& transform = GetTransform();
    const btTransform ownObject = BulletMath::Pose(transform.Position(), transform.Rotation());
    const Vector3 anchorWorld = transform.TransformPoint(Anchor);
    const btTransform world(ownObject.getBasis() * Basis(Axis, SecondaryAxis()), ToBullet(anchorWorld));
    state->restOwn = ownObject.inverse() * world;

    const btTransform connectedObject =
        connected != nullptr ? BodyState::ObjectFrame(*connected) : btTransform::getIdentity();
    // Here both sides share one world frame, so the joint starts with no error. In the other
    // branch only the orientation is shared, and an authored anchor elsewhere leaves a gap for the
    // joint to close.
    if (AutoConfigureConnectedAnchor) {
        state->restConnected = connectedObject.inverse() * world;
        ConnectedAnchor =
            connected != nullptr ? connected->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        const Vector3 target = connected != nullptr
                                   ? connected->GetTransform().TransformPoint(ConnectedAnchor)
                                   : ConnectedAnchor;
        state->restConnected = connectedObject.inverse() * btTransform(world.getBasis(), ToBullet(target));
    }
    state->restInputs = {connected != nullptr ? connected->Handle() : ObjectHandle{},
                         Anchor,
                         Axis,
                         SecondaryAxis(),
                         AutoConfigureConnectedAnchor,
                         ConnectedAnchor};
    state->hasRest = true;
}

bool Joint::RestInputsChanged(const Rigidbody* connected) const {
    const JointRestInputs& was = state->restInputs;
    const ObjectHandle handle = connected != nullptr ? connected->Handle() : ObjectHandle{};
    // The connected anchor counts only when authored; in automatic mode CaptureRest writes it
    // itself.
    return !(was.connected == handle) || !Vector3::ExactlyEqual(was.anchor, Anchor) ||
           !Vector3::ExactlyEqual(was.axis, Axis) || !Vector3::ExactlyEqual(was.secondary, SecondaryAxis()) ||
           was.autoConfigure != AutoConfigureConnectedAnchor ||
           (!AutoConfigureConnectedAnchor && !Vector3::ExactlyEqual(was.connectedAnchor, ConnectedAnchor));
}

bool Joint::Uses(const Rigidbody& body) const {
    return IsWorking() && (state->builtOwn == &body || state->builtConnected == &body);
}

void Joint::Release(PhysicsWorld& world) {
    if (state->constraint) {
        // Bullet's world holds a plain pointer to the constraint, so removal must come before the
        // reset that deletes it.
        world.Dynamics().removeConstraint(state->constraint.get());
        state->constraint.reset();
    }
    state->byForces = false;
    state->builtOwn = nullptr;
    state->builtConnected = nullptr;
    state->lastForce = Vector3::Zero();
    state->lastTorque = Vector3::Zero();
}

void Joint::Sync(PhysicsWorld& world) {
    if (state->broken) {
        Release(world);
        return;
    }
    Rigidbody* own = GetComponent<Rigidbody>();
    if (own == nullptr) {
        if (!state->missingBodyReported) {
            state->missingBodyReported = true;
            Log::Error("[Physics] Joint on '" + GetObject().Name() + "' needs a Rigidbody on its own object");
        }
        Release(world);
        return;
    }
    Rigidbody* connected = ConnectedBody.Get();
    if (connected == own) {
        if (!state->selfConnectedReported) {
            state->selfConnectedReported = true;
            Log::Error("[Physics] Joint on '" + GetObject().Name() + "' is connected to its own body");
        }
        Release(world);
        return;
    }
    // A connected body that is gone, switched off or not yet simulated holds nothing.
    const bool connectedMissing = !ConnectedBody.IsUnset() && connected == nullptr;
    if (connectedMissing || !own->state->inWorld || (connected != nullptr && !connected->state->inWorld)) {
        Release(world);
        return;
    }
    // The old constraint holds frames from the previous rest pose, so it is dropped here and
    // rebuilt further down in the same call.
    if (!state->hasRest || RestInputsChanged(connected)) {
        CaptureRest(connected);
        Release(world);
    }
    const Vector3 ownCenter = own->state->centerOfMass;
    const Vector3 connectedCenter = connected != nullptr ? connected->state->centerOfMass : Vector3::Zero();
    // Constraint frames are measured from the centres of mass, so a shifted centre makes them
    // stale even when the bodies are the same. The rest pose itself stays valid.
    if (IsWorking() && (state->builtOwn != own || state->builtConnected != connected ||
                        !Vector3::ExactlyEqual(state->builtOwnCenter, ownCenter) ||
                        !Vector3::ExactlyEqual(state->builtConnectedCenter, connectedCenter))) {
        Release(world);
    }
    if (IsWorking()) {
        return;
    }
    btRigidBody& ownBody = *own->state->body;
    btRigidBody& connectedBody =
        connected != nullptr ? *connected->state->body : btTypedConstraint::getFixedBody();
    // Moves each frame from the object's origin to its centre of mass: a rest origin at (0,1,0)
    // with the centre at (0,0.5,0) becomes (0,0.5,0). The world side has no centre to subtract.
    const JointBuild build{
        ownBody, connectedBody, Offset(-ownCenter) * state->restOwn,
        connected != nullptr ? Offset(-connectedCenter) * state->restConnected : state->restConnected};
    state->builtOwn = own;
    state->builtConnected = connected;
    state->builtOwnCenter = ownCenter;
    state->builtConnectedCenter = connectedCenter;
    state->constraint = MakeConstraint(build);
    // No constraint means the joint acts by forces; the bodies and centres stored just above are
    // what PushBodies will use.
    if (!state->constraint) {
        state->byForces = true;
        return;
    }
    // Joint kinds differ in body order: CharacterJoint passes the connected body first, so its own
    // load is on side B.
    state->ownIsA = &state->constraint->getRigidBodyA() == &ownBody;
    state->constraint->setJointFeedback(&state->feedback);
    state->constraint->enableFeedback(true);
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world.Dynamics().addConstraint(state->constraint.get(), !EnableCollision);
}

void Joint::PushBodies() {
    if (!state->byForces) {
        return;
    }
    btRigidBody& own = *state->builtOwn->state->body;
    btRigidBody& connected = state->builtConnected != nullptr ? *state->builtConnected->state->body
                                                              : btTypedConstraint::getFixedBody();
    const JointBuild build{own, connected, Offset(-state->builtOwnCenter) * state->restOwn,
                           state->builtConnected != nullptr
                               ? Offset(-state->builtConnectedCenter) * state->restConnected
                               : state->restConnected};
    state->lastForce = ApplyForces(build);
    state->lastTorque = Vector3::Zero();
}

bool Joint::MeasureAndCheckBreak() {
    if (state->byForces) {
        // A force-driven joint reports no torque, so only its force can break it.
        return state->lastForce.Magnitude() > BreakForce;
    }
    if (!state->constraint) {
        return false;
    }
    const btJointFeedback& feedback = state->feedback;
    const btVector3 force = state->ownIsA ? feedback.m_appliedForceBodyA : feedback.m_appliedForceBodyB;
    const btVector3 torque = state->ownIsA ? feedback.m_appliedTorqueBodyA : feedback.m_appliedTorqueBodyB;
    const btRigidBody& own =
        state->ownIsA ? state->constraint->getRigidBodyA() : state->constraint->getRigidBodyB();
    const btTransform ownFrame = Offset(-state->builtOwnCenter) * state->restOwn;
    const btVector3 anchor = own.getWorldTransform() * ownFrame.getOrigin();
    // The solver reports torque about the centre of mass; the force at the anchor makes part of it.
    const btVector3 arm = anchor - own.getCenterOfMassPosition();
    // Example: force (0,-10,0) on an arm of (1,0,0) accounts for torque (0,0,-10). If the solver
    // reports exactly that, the torque at the anchor is zero.
    const btVector3 torqueAtAnchor = torque - arm.cross(force);
    // A reading that is not finite neither breaks the joint nor replaces the last load.
    if (!Finite(force) || !Finite(torqueAtAnchor)) {
        return false;
    }
    state->lastForce = FromBullet(force);
    state->lastTorque = FromBullet(torqueAtAnchor);
    return state->lastForce.Magnitude() > BreakForce || state->lastTorque.Magnitude() > BreakTorque;
}

void Joint::Break() {
    // Set before any handler runs, so a later Sync can only release the joint, not rebuild it.
    state->broken = true;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->RemoveJoint(*this);
    }
    // Copied because a handler may destroy this joint, after which its fields must not be read.
    const float breakForce = BreakForce;
    // Handlers may add or remove components, so the loop runs over a snapshot of references and
    // checks each one again before calling it.
    std::vector<Ref<Component>> listeners;
    for (const std::unique_ptr<Component>& component : GetObject().Components()) {
        listeners.emplace_back(component.get());
    }
    const Ref<Joint> self(this);
    for (const Ref<Component>& listener : listeners) {
        if (Component* component = listener.Get(); component != nullptr && !component->IsDestroyed()) {
            component->OnJointBreak(breakForce);
        }
    }
    // Goes through the local reference because a handler may already have destroyed the joint.
    if (Joint* joint = self.Get(); joint != nullptr && !joint->IsDestroyed()) {
        SceneObject::Destroy(*joint);
    }
}

}  // namespace Engine
