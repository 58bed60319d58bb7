#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BatchedRay.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/BulletClock.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/joints/Joint.h"
#include "platform/physics/joints/JointState.h"
#include "platform/physics/layers/LayerTable.h"
#include "platform/physics/vehicle/Vehicles.h"

namespace Engine {

using BulletMath::FromBullet;
using BulletMath::ToBullet;

/// Asks the world, for every pair Bullet considers, whether any of the two objects' shapes may touch. Checked
/// every step, so ignoring a pair or changing a layer takes effect at once. A pair no longer considered may
/// keep its old contact points: they neither push (no response) nor notify (filtered when collected).
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
        : btCollisionDispatcher(configuration), world(world) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && world.MayTouchInStep(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && world.MayTouchInStep(a, b);
    }

private:
    const PhysicsWorld& world;
};

namespace {

std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

/// Process-wide, so that two worlds one after the other never share a query epoch.
uint64_t NextQueryEpoch() {
    static uint64_t last = 0;
    return ++last;
}

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return Vector3::ExactlyEqual(p, p2) && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

btTransform Offset(const Vector3& offset) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(offset));
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.Parent(); at != nullptr; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

// Static shapes never pair with each other in the broadphase.
constexpr int STATIC_GROUP = btBroadphaseProxy::StaticFilter;
constexpr int STATIC_MASK = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int MOVING_GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int MOVING_MASK = btBroadphaseProxy::AllFilter;

/// The pair filter's per-object summary, written on each Bullet object as a step starts so that judging a
/// pair reads only the two objects Bullet hands over: the object's layers and the layers they collide
/// with, 32 bits each, stored inverted in the object's second and third user index (so an object never
/// summed up, whose indices are -1, touches nothing). A layer outside 0..31 counts as every layer.
namespace StepFilter {

using LayerMasks = std::array<uint32_t, LayerTable::LAYER_COUNT>;

LayerMasks Masks() {
    LayerMasks masks{};
    for (int i = 0; i < LayerTable::LAYER_COUNT; ++i) {
        for (int j = 0; j < LayerTable::LAYER_COUNT; ++j) {
            masks[static_cast<size_t>(i)] |= LayerTable::Collide(i, j) ? 1u << j : 0u;
        }
    }
    return masks;
}

void Write(btCollisionObject& object, uint64_t layerBits, const LayerMasks& masks) {
    uint32_t layers = static_cast<uint32_t>(layerBits);
    uint32_t collides = 0;
    if ((layerBits & LayerTable::OUTSIDE_LAYER_BIT) != 0) {
        layers = ~0u;
        collides = ~0u;
    } else {
        for (uint32_t rest = layers; rest != 0; rest &= rest - 1) {
            collides |= masks[static_cast<size_t>(__builtin_ctz(rest))];
        }
    }
    object.setUserIndex2(static_cast<int>(~layers));
    object.setUserIndex3(static_cast<int>(~collides));
}

/// The layer table is symmetric (changes set both ways), so either side's mask would do; both are read
/// so that a layer outside the table meets even a layer that collides with nothing.
bool LayersMayTouch(const btCollisionObject& a, const btCollisionObject& b) {
    const auto layersA = ~static_cast<uint32_t>(a.getUserIndex2());
    const auto layersB = ~static_cast<uint32_t>(b.getUserIndex2());
    const auto collidesA = ~static_cast<uint32_t>(a.getUserIndex3());
    const auto collidesB = ~static_cast<uint32_t>(b.getUserIndex3());
    return ((layersA & collidesB) | (layersB & collidesA)) != 0;
}

/// Whether the object may be a shape of some body placed on its own (a trigger or a mesh following its
/// body); a body's own object and a static shape (in the static group) never are.
bool MayShareBody(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return object.getUserIndex() == PhysicsWorld::KIND_SHAPE &&
           (proxy == nullptr || proxy->m_collisionFilterGroup != STATIC_GROUP);
}

}  // namespace StepFilter

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    std::unique_ptr<PhysicsWorld>& world = Instance();
    if (!world) {
        world = std::make_unique<PhysicsWorld>();
    }
    return *world;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return Instance().get();
}

void PhysicsWorld::Drop() {
    Instance().reset();
}

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<Dispatcher>(configuration.get(), *this)),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get())),
      vehicles(std::make_unique<Vehicles>()),
      queryEpoch(NextQueryEpoch()) {
    // Static shapes are refreshed by hand when they move; everything else is awake and refreshed each step.
    dynamics->setForceUpdateAllAabbs(false);
    dynamics->setGravity(btVector3(0, 0, 0));
}

PhysicsWorld::~PhysicsWorld() {
    for (BatchedRay* ray : batchedRays) {
        ray->world = nullptr;
    }
    // Bullet objects belong to the components; take them out before the world goes, constraints first
    // while their bodies are still known, then the vehicles that hold bodies.
    vehicles->ReleaseAll(*this);
    for (Joint* joint : joints) {
        joint->Release(*this);
        joint->state->registered = false;
    }
    for (Collider* collider : colliders) {
        Unplace(*collider);
        collider->state->registered = false;
    }
    for (Rigidbody* body : bodies) {
        TakeOut(*body->state);
        body->state->registered = false;
    }
    contacts.Clear();
}

void PhysicsWorld::QueriesChanged() {
    queryEpoch = NextQueryEpoch();
}

void PhysicsWorld::AddBatchedRay(BatchedRay& ray) {
    if (ray.world != nullptr) {
        return;
    }
    ray.world = this;
    ray.slot = batchedRays.size();
    batchedRays.push_back(&ray);
}

void PhysicsWorld::RemoveBatchedRay(BatchedRay& ray) {
    if (ray.world != this) {
        return;
    }
    // The last one takes its place: the cast order only decides which ray is asked first.
    BatchedRay* last = batchedRays.back();
    batchedRays[ray.slot] = last;
    last->slot = ray.slot;
    batchedRays.pop_back();
    ray.world = nullptr;
}

void PhysicsWorld::CastBatchedRays() {
    // With shapes waiting to be placed the first query places them, and the answers would be stale.
    if (structureChanged || batchedRays.empty()) {
        return;
    }
    for (BatchedRay* ray : batchedRays) {
        ray->AimAfterStep();
    }
    const BulletClock::Scope timed;
    for (BatchedRay* ray : batchedRays) {
        ray->CastAfterStep(*this, queryEpoch);
    }
}

void PhysicsWorld::TakeOut(BodyState& state) {
    QueriesChanged();
    if (state.inWorld) {
        dynamics->removeRigidBody(state.body.get());
        state.inWorld = false;
    }
    while (state.compound->getNumChildShapes() > 0) {
        state.compound->removeChildShapeByIndex(state.compound->getNumChildShapes() - 1);
    }
    state.children.clear();
    state.childPoses.clear();
    state.rebuild = true;
}

uint64_t PhysicsWorld::IdOf(const Collider& collider) {
    const ObjectHandle handle = collider.Handle();
    return handle.Packed();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    ColliderState& state = *collider.state;
    if (state.registered) {
        return;
    }
    state.registered = true;
    colliders.push_back(&collider);
    structureChanged = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider, ContactTracker::Leave how) {
    ColliderState& state = *collider.state;
    if (!state.registered) {
        return;
    }
    Rigidbody* body = state.inCompound ? state.body : nullptr;
    Unplace(collider);
    state.registered = false;
    std::erase(colliders, &collider);
    if (body != nullptr) {
        // Queries between now and the next step must not meet the shape or misread the others.
        RebuildBody(*body);
    }
    contacts.Forget(collider, how);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    BodyState& state = *body.state;
    if (state.registered) {
        return;
    }
    state.registered = true;
    state.rebuild = true;
    state.body->setUserPointer(&body);
    state.body->setUserIndex(KIND_BODY);
    bodies.push_back(&body);
    bodyOnObject.try_emplace(&body.GetObject(), &body);
    ++bodiesVersion;
    pullOrderStale = true;
    vehicles->BodyAdded();
    structureChanged = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyState& state = *body.state;
    if (!state.registered) {
        return;
    }
    // A constraint or a vehicle must never outlive its body in the world (the body may be deleted right
    // after).
    ReleaseJointsOf(body);
    vehicles->Forget(*this, body);
    for (Collider* collider : colliders) {
        if (collider->state->body == &body) {
            Unplace(*collider);
        }
    }
    TakeOut(state);
    state.registered = false;
    std::erase(bodies, &body);
    ++bodiesVersion;
    pullOrderStale = true;
    if (auto found = bodyOnObject.find(&body.GetObject());
        found != bodyOnObject.end() && found->second == &body) {
        bodyOnObject.erase(found);
        // Another body on the same object takes over.
        for (Rigidbody* other : bodies) {
            if (&other->GetObject() == &body.GetObject()) {
                bodyOnObject.emplace(&other->GetObject(), other);
                break;
            }
        }
    }
    structureChanged = true;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    JointState& state = *joint.state;
    if (state.registered) {
        return;
    }
    state.registered = true;
    joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointState& state = *joint.state;
    if (!state.registered) {
        return;
    }
    joint.Release(*this);
    state.registered = false;
    std::erase(joints, &joint);
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    vehicles->Add(wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    vehicles->Remove(*this, wheel);
}

int PhysicsWorld::ActingVehicles() const {
    return vehicles->Acting();
}

void PhysicsWorld::ReleaseJointsOf(const Rigidbody& body) {
    for (Joint* joint : joints) {
        if (joint->Uses(body)) {
            joint->Release(*this);
        }
    }
}

void PhysicsWorld::SyncJoints() {
    for (Joint* joint : joints) {
        joint->Sync(*this);
    }
}

void PhysicsWorld::CheckJointBreaks() {
    std::vector<Ref<Joint>> breaking;
    for (Joint* joint : joints) {
        if (joint->MeasureAndCheckBreak()) {
            breaking.emplace_back(joint);
        }
    }
    // Break handlers may switch objects off or destroy them, other breaking joints included.
    for (const Ref<Joint>& ref : breaking) {
        if (Joint* joint = ref.Get(); joint != nullptr && joint->state->registered && !joint->state->broken) {
            joint->Break();
        }
    }
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
    if (bodyOnObject.empty()) {
        return nullptr;
    }
    ColliderState& state = *collider.state;
    const Transform* parent = collider.GetTransform().Parent();
    if (state.foundForBodies == bodiesVersion) {
        // The same bodies as last time: the answer stands while the shape has the same ancestors.
        size_t same = 0;
        const Transform* at = parent;
        while (at != nullptr && same < state.ancestry.size() && state.ancestry[same] == at) {
            at = at->Parent();
            ++same;
        }
        if (at == nullptr && same == state.ancestry.size()) {
            return state.foundBody;
        }
    }
    state.ancestry.clear();
    for (const Transform* at = parent; at != nullptr; at = at->Parent()) {
        state.ancestry.push_back(at);
    }
    state.foundForBodies = bodiesVersion;
    state.foundBody = nullptr;
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent()) {
        if (auto found = bodyOnObject.find(&at->GetObject()); found != bodyOnObject.end()) {
            state.foundBody = found->second;
            break;
        }
    }
    return state.foundBody;
}

void PhysicsWorld::SyncForQuery() {
    if (structureChanged) {
        SyncStructure();
    }
}

void PhysicsWorld::SyncStructure() {
    structureChanged = false;
    QueriesChanged();
    const StepFilter::LayerMasks masks = StepFilter::Masks();
    for (Collider* collider : colliders) {
        PlaceCollider(*collider);
        ColliderState& state = *collider->state;
        state.layerBits = LayerTable::BitOf(collider->GetObject().Layer());
        if (state.placed && !state.inCompound && state.object) {
            StepFilter::Write(*state.object, state.layerBits, masks);
        }
    }
    for (Rigidbody* body : bodies) {
        BodyState& state = *body->state;
        if (state.rebuild || !state.inWorld || body->IsKinematic != state.appliedKinematic) {
            RebuildBody(*body);
        } else if (body->Mass != state.appliedMass) {
            state.ApplyMassAndKind(*body);
        }
        state.layerBits = 0;
        for (const Collider* child : state.children) {
            state.layerBits |= child->state->layerBits;
        }
        StepFilter::Write(*state.body, state.layerBits, masks);
    }
    NoteIgnoringObjects();
}

void PhysicsWorld::NoteIgnoringObjects() {
    ignoringObjects.clear();
    for (const auto& [idA, idB] : ignored) {
        for (const uint64_t id : {idA, idB}) {
            const ObjectHandle handle{static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32)};
            const auto* collider = dynamic_cast<const Collider*>(EngineObject::Resolve(handle));
            const ColliderState* state = collider != nullptr ? collider->state.get() : nullptr;
            if (state == nullptr || !state->placed) {
                continue;
            }
            if (state->inCompound && state->body != nullptr) {
                ignoringObjects.push_back(state->body->state->body.get());
            } else if (state->object) {
                ignoringObjects.push_back(state->object.get());
            }
        }
    }
    std::sort(ignoringObjects.begin(), ignoringObjects.end());
}

void PhysicsWorld::PlaceCollider(Collider& collider) {
    ColliderState& state = *collider.state;
    const Collider::ShapeKey key = ColliderShapes::Key(collider);
    Rigidbody* body = FindBody(collider);
    const bool inCompound = body != nullptr && !collider.IsTrigger;
    // A mesh joins its body as the hull of its corners; static or as a trigger it keeps its triangles.
    const bool hull = inCompound && ColliderShapes::IsMesh(collider);
    const bool shapeChanged = !state.hasBuiltKey || key != state.builtKey || hull != state.built.hull;
    if (state.placed && (shapeChanged || body != state.body || inCompound != state.inCompound ||
                         collider.IsTrigger != state.placedAsTrigger)) {
        if (collider.IsTrigger != state.placedAsTrigger) {
            // A shape that changes kind starts over: exits now, a fresh enter after this step.
            contacts.Forget(collider, ContactTracker::Leave::NotifyAtNextStep);
        }
        Unplace(collider);
    }
    if (shapeChanged) {
        ColliderShapes::Build(collider, state.built, hull);
        state.builtKey = key;
        state.hasBuiltKey = true;
    }
    if (!state.placed && state.built.shape) {
        Place(collider, body, inCompound);
    }
}

void PhysicsWorld::Place(Collider& collider, Rigidbody* body, bool inCompound) {
    QueriesChanged();
    ColliderState& state = *collider.state;
    state.placed = true;
    state.body = body;
    state.inCompound = inCompound;
    state.placedAsTrigger = collider.IsTrigger;
    state.childIndex = -1;
    if (inCompound) {
        body->state->rebuild = true;
        return;
    }
    if (!state.object) {
        state.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.built.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(KIND_SHAPE);
    int flags =
        body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    const Transform& transform = collider.GetTransform();
    state.pushedPosition = transform.TransformPoint(ColliderShapes::LocalCenter(collider));
    state.pushedRotation = transform.Rotation();
    const btTransform pose = BulletMath::Pose(state.pushedPosition, state.pushedRotation);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // Static shapes sleep, so Bullet skips them until they move; followers of a body stay awake.
    object.forceActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (body != nullptr) {
        dynamics->addCollisionObject(&object, MOVING_GROUP, MOVING_MASK);
    } else {
        dynamics->addCollisionObject(&object, STATIC_GROUP, STATIC_MASK);
    }
}

void PhysicsWorld::Unplace(Collider& collider) {
    ColliderState& state = *collider.state;
    if (!state.placed) {
        return;
    }
    QueriesChanged();
    if (state.inCompound) {
        if (state.body != nullptr && state.built.shape) {
            state.body->state->compound->removeChildShape(state.built.shape.get());
            state.body->state->rebuild = true;
        }
    } else if (state.object) {
        dynamics->removeCollisionObject(state.object.get());
    }
    state.placed = false;
    state.body = nullptr;
    state.inCompound = false;
    state.childIndex = -1;
}

void PhysicsWorld::RebuildBody(Rigidbody& owner) {
    BodyState& state = *owner.state;
    btRigidBody& body = *state.body;
    TakeOut(state);

    const btTransform frame = BodyState::ObjectFrame(owner);
    const btTransform toObject = frame.inverse();
    Vector3 weighted;
    float totalVolume = 0;
    for (Collider* collider : colliders) {
        const ColliderState& shape = *collider->state;
        if (!shape.placed || !shape.inCompound || shape.body != &owner) {
            continue;
        }
        state.children.push_back(collider);
        state.childPoses.push_back(toObject * ColliderShapes::WorldPose(*collider));
        const float volume = std::max(ColliderShapes::Volume(*collider), 1e-9f);
        weighted += FromBullet(state.childPoses.back().getOrigin()) * volume;
        totalVolume += volume;
    }
    if (!state.customCenterOfMass) {
        state.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vector3::Zero();
    }
    const btTransform fromCenter = Offset(-state.centerOfMass);
    for (size_t i = 0; i < state.children.size(); ++i) {
        state.compound->addChildShape(fromCenter * state.childPoses[i],
                                      state.children[i]->state->built.shape.get());
        state.children[i]->state->childIndex = static_cast<int>(i);
    }

    state.ApplyMassAndKind(owner);
    const btTransform world = frame * Offset(state.centerOfMass);
    body.setWorldTransform(world);
    body.setInterpolationWorldTransform(world);
    body.updateInertiaTensor();
    // A body with no solid shape still moves, but touches nothing.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (state.children.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body.setCollisionFlags(flags);
    dynamics->addRigidBody(&body, MOVING_GROUP, MOVING_MASK);
    state.inWorld = true;
    state.rebuild = false;
    const Transform& transform = owner.GetTransform();
    state.pulledPosition = transform.Position();
    state.pulledRotation = transform.Rotation();
    state.hasPulledPose = true;
}

void PhysicsWorld::Step(float seconds) {
    QueriesChanged();
    SyncStructure();
    SyncJoints();
    vehicles->Sync(*this);
    PushPoses(seconds);
    // Joints push their bodies by forces, which leave the velocities read in the pose push as they are.
    for (Joint* joint : joints) {
        joint->PushBodies();
    }
    vehicles->Step(*this, seconds);
    {
        const BulletClock::Scope timed;
        dynamics->stepSimulation(seconds, 0, seconds);
    }
    PullPoses();
    CheckJointBreaks();
    Simulated.Raise();
    CollectContacts();
    contacts.Dispatch();
    // Last, so that what the notifications changed is already in the answers or voids them.
    CastBatchedRays();
}

void PhysicsWorld::RefreshPullOrder() {
    if (pullOrder.size() != bodies.size() || pullOrderStale) {
        pullOrder.clear();
        for (Rigidbody* body : bodies) {
            pullOrder.emplace_back(0, body);
        }
        pullOrderStale = false;
    }
}

void PhysicsWorld::PushPoses(float seconds) {
    // In the pull's order, so that each body's depth for the pull is measured while it is at hand.
    RefreshPullOrder();
    for (auto& [depth, owner] : pullOrder) {
        BodyState& state = *owner->state;
        btRigidBody& body = *state.body;
        state.ApplySettings(*owner);
        const Transform& transform = owner->GetTransform();
        depth = Depth(transform);
        Vector3 position = transform.Position();
        Quaternion rotation = transform.Rotation();
        const bool written =
            !state.hasPulledPose || !SamePose(position, rotation, state.pulledPosition, state.pulledRotation);
        const bool moved = state.movePosition.has_value() || state.moveRotation.has_value();
        position = state.movePosition.value_or(position);
        rotation = state.moveRotation.value_or(rotation);
        const btTransform world = BulletMath::Pose(position, rotation) * Offset(state.centerOfMass);
        if (!written && !moved) {
            // Bullet still holds the pose it last had (a kinematic body's sweep then gives it no speed).
        } else if (owner->IsKinematic) {
            // The pose before the step stays as Bullet's interpolation pose: the sweep gives the body a
            // velocity.
            body.setWorldTransform(world);
        } else {
            body.setWorldTransform(world);
            body.setInterpolationWorldTransform(world);
            body.updateInertiaTensor();
        }
        if (!owner->IsKinematic && state.pendingAngularAcceleration.SqrMagnitude() > 0.0f) {
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBullet(state.pendingAngularAcceleration * seconds) *
                                        body.getAngularFactor());
        }
        state.pendingAngularAcceleration = Vector3::Zero();

        // Shapes on child objects may move against the body (animated bones). One on the body's own object
        // keeps its place: its centre and scale are part of its shape, and a change rebuilds the body.
        btTransform toObject;
        bool haveFrame = false;
        bool shapesMoved = false;
        for (size_t i = 0; i < state.children.size(); ++i) {
            if (&state.children[i]->GetObject() == &owner->GetObject()) {
                continue;
            }
            if (!haveFrame) {
                toObject = BodyState::ObjectFrame(*owner).inverse();
                haveFrame = true;
            }
            const btTransform pose = toObject * ColliderShapes::WorldPose(*state.children[i]);
            if (!SameTransform(pose, state.childPoses[i])) {
                state.childPoses[i] = pose;
                state.compound->updateChildTransform(static_cast<int>(i), Offset(-state.centerOfMass) * pose,
                                                     false);
                shapesMoved = true;
            }
        }
        if (shapesMoved) {
            state.compound->recalculateLocalAabb();
        }
        // Read here, while the body is at hand, rather than in a pass of its own over every body.
        state.velocityBeforeStep = FromBullet(body.getLinearVelocity());
    }
    for (Collider* collider : colliders) {
        ColliderState& state = *collider->state;
        if (!state.placed || state.inCompound) {
            continue;
        }
        const Transform& transform = collider->GetTransform();
        const Vector3 position = transform.TransformPoint(ColliderShapes::LocalCenter(*collider));
        const Quaternion rotation = transform.Rotation();
        if (SamePose(position, rotation, state.pushedPosition, state.pushedRotation)) {
            continue;
        }
        const btTransform pose = BulletMath::Pose(position, rotation);
        state.object->setWorldTransform(pose);
        state.object->setInterpolationWorldTransform(pose);
        state.pushedPosition = position;
        state.pushedRotation = rotation;
        if (state.body == nullptr) {
            dynamics->updateSingleAabb(state.object.get());
        }
    }
}

void PhysicsWorld::PullPoses() {
    // Parents first, so a body below another lands where it was simulated. The order is kept from step
    // to step and only mended when bodies came, went or moved in the hierarchy; the depths are the pose
    // push's, since nothing moves in the hierarchy during the simulation.
    // Insertion sort: stable, in place, and one pass when nothing changed.
    for (size_t i = 1; i < pullOrder.size(); ++i) {
        for (size_t j = i; j > 0 && pullOrder[j - 1].first > pullOrder[j].first; --j) {
            std::swap(pullOrder[j - 1], pullOrder[j]);
        }
    }
    // One pass over the bodies: a body's pose is final once it is written, since every body above it
    // comes earlier in the order.
    for (const auto& [depth, owner] : pullOrder) {
        BodyState& state = *owner->state;
        btRigidBody& body = *state.body;
        Transform& transform = owner->GetTransform();
        if (owner->IsKinematic) {
            // Bullet works out a kinematic body's sweep velocity inside the step, before solving.
            state.velocityBeforeStep = FromBullet(body.getLinearVelocity());
        }
        if (!owner->IsKinematic) {
            const btVector3 spin = body.getAngularVelocity();
            const float limit = std::max(owner->MaxAngularVelocity, 0.0f);
            if (spin.length2() > limit * limit) {
                body.setAngularVelocity(spin * (limit / spin.length()));
            }
            const btTransform& world = body.getWorldTransform();
            const Quaternion rotation = BulletMath::FromBullet(world.getRotation()).Normalized();
            transform.SetPositionAndRotation(FromBullet(world.getOrigin()) - rotation * state.centerOfMass,
                                             rotation);
        } else if (state.movePosition || state.moveRotation) {
            transform.SetPositionAndRotation(state.movePosition.value_or(transform.Position()),
                                             state.moveRotation.value_or(transform.Rotation()));
        }
        state.movePosition.reset();
        state.moveRotation.reset();
        state.pulledPosition = transform.Position();
        state.pulledRotation = transform.Rotation();
        state.hasPulledPose = true;
    }
}

Vector3 PhysicsWorld::VelocityOf(const Collider& collider) const {
    const Rigidbody* body = collider.state->body;
    return body != nullptr ? body->state->velocityBeforeStep : Vector3::Zero();
}

void PhysicsWorld::CollectContacts() {
    btDispatcher& bulletDispatcher = *dynamics->getDispatcher();
    const int manifolds = bulletDispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *bulletDispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        // Bodies tied by a joint keep the points they had before it was made; they no longer touch.
        if (manifold.getNumContacts() == 0 || !objectA->checkCollideWith(objectB)) {
            continue;
        }
        Collider* singleA = nullptr;
        Collider* singleB = nullptr;
        const std::span<Collider* const> shapesA = ShapesOf(objectA, singleA);
        const std::span<Collider* const> shapesB = ShapesOf(objectB, singleB);
        // With one shape on each side every point is between those two: the pair is judged once.
        const bool onePair = shapesA.size() == 1 && shapesB.size() == 1;
        if (onePair ? !PairAllowed(*shapesA[0], *shapesB[0]) : !ObjectsMayTouch(objectA, objectB)) {
            continue;
        }
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            if (point.getDistance() > CONTACT_OFFSET) {
                continue;
            }
            Collider* a = onePair ? shapesA[0] : ColliderAt(objectA, point.m_index0);
            Collider* b = onePair ? shapesB[0] : ColliderAt(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || (!onePair && !PairAllowed(*a, *b))) {
                continue;
            }
            const bool trigger = a->state->placedAsTrigger || b->state->placedAsTrigger;
            const Vector3 at = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contacts.AddContact(*a, *b, trigger, at, FromBullet(point.m_normalWorldOnB), point.getDistance(),
                                VelocityOf(*a), VelocityOf(*b));
        }
    }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int child) const {
    if (object == nullptr) {
        return nullptr;
    }
    if (object->getUserIndex() == KIND_SHAPE) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == KIND_BODY) {
        const std::vector<Collider*>& children =
            static_cast<const Rigidbody*>(object->getUserPointer())->state->children;
        if (child >= 0 && static_cast<size_t>(child) < children.size()) {
            return children[static_cast<size_t>(child)];
        }
        return children.size() == 1 ? children.front() : nullptr;
    }
    return nullptr;
}

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    const ColliderState& stateA = *a.state;
    const ColliderState& stateB = *b.state;
    if (&a == &b || !stateA.placed || !stateB.placed) {
        return false;
    }
    if (stateA.body == stateB.body) {
        // Both static, or two shapes of the same body.
        return false;
    }
    if (!LayerTable::Collide(a.GetObject().Layer(), b.GetObject().Layer())) {
        return false;
    }
    return !IsIgnored(a, b);
}

std::span<Collider* const> PhysicsWorld::ShapesOf(const btCollisionObject* object, Collider*& single) {
    if (object->getUserIndex() == KIND_SHAPE) {
        single = static_cast<Collider*>(object->getUserPointer());
        return {&single, 1};
    }
    if (object->getUserIndex() == KIND_BODY) {
        const std::vector<Collider*>& children =
            static_cast<const Rigidbody*>(object->getUserPointer())->state->children;
        return {children.data(), children.size()};
    }
    return {};
}

bool PhysicsWorld::MayTouchInStep(const btCollisionObject* a, const btCollisionObject* b) const {
    // The layers first, from what the step's start wrote on each Bullet object: most pairs end here.
    if (!StepFilter::LayersMayTouch(*a, *b)) {
        return false;
    }
    // A pair with a shape whose touches are ignored is judged shape by shape.
    if (!ignoringObjects.empty() && (std::binary_search(ignoringObjects.begin(), ignoringObjects.end(), a) ||
                                     std::binary_search(ignoringObjects.begin(), ignoringObjects.end(), b))) {
        return ObjectsMayTouch(a, b);
    }
    // Two bodies, or a body and a static shape, are never one body; a shape moving with a body may be
    // that body's own.
    if (!StepFilter::MayShareBody(*a) && !StepFilter::MayShareBody(*b)) {
        return true;
    }
    const Rigidbody* bodyA = nullptr;
    const Rigidbody* bodyB = nullptr;
    uint64_t layersA = 0;
    uint64_t layersB = 0;
    return Summary(a, bodyA, layersA) && Summary(b, bodyB, layersB) && bodyA != bodyB;
}

bool PhysicsWorld::Summary(const btCollisionObject* object, const Rigidbody*& body, uint64_t& layers) {
    if (object->getUserIndex() == KIND_SHAPE) {
        const ColliderState& state = *static_cast<const Collider*>(object->getUserPointer())->state;
        body = state.body;
        layers = state.layerBits;
        return true;
    }
    if (object->getUserIndex() == KIND_BODY) {
        body = static_cast<const Rigidbody*>(object->getUserPointer());
        layers = body->state->layerBits;
        return true;
    }
    return false;
}

bool PhysicsWorld::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    Collider* singleA = nullptr;
    Collider* singleB = nullptr;
    const std::span<Collider* const> shapesA = ShapesOf(a, singleA);
    const std::span<Collider* const> shapesB = ShapesOf(b, singleB);
    for (const Collider* shapeA : shapesA) {
        for (const Collider* shapeB : shapesB) {
            if (PairAllowed(*shapeA, *shapeB)) {
                return true;
            }
        }
    }
    return false;
}

void PhysicsWorld::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    const uint64_t idA = IdOf(a);
    const uint64_t idB = IdOf(b);
    const std::pair<uint64_t, uint64_t> key = idA < idB ? std::pair{idA, idB} : std::pair{idB, idA};
    if (!ignore) {
        ignored.erase(key);
        return;
    }
    ignored.insert(key);
    contacts.ForgetSilentlyIf([&a, &b](const Collider& x, const Collider& y) {
        return (&x == &a && &y == &b) || (&x == &b && &y == &a);
    });
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    if (ignored.empty()) {
        return false;
    }
    const uint64_t idA = IdOf(a);
    const uint64_t idB = IdOf(b);
    return ignored.contains(idA < idB ? std::pair{idA, idB} : std::pair{idB, idA});
}

void PhysicsWorld::ForgetDisallowedPairs() {
    contacts.ForgetSilentlyIf([this](const Collider& a, const Collider& b) { return !PairAllowed(a, b); });
}

}  // namespace Engine
