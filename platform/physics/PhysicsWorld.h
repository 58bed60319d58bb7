#pragma once

// Engine-internal: the Bullet world behind the physics facility. It keeps the shapes and bodies that are
// switched on, mirrors them into Bullet before each step, steps, writes the simulated poses back and
// hands the touching pairs to the contact tracker.
//
// Joints register here: their constraints are built before each step once both bodies are simulated
// (a body's Bullet object stays the same for the body's whole life), leave with either body, and breaks
// are checked right after the poses are pulled. Wheels register here too: each body with wheels steps as
// one Bullet vehicle, stepped just before the world while the body is simulated.

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/contacts/ContactTracker.h"

namespace Engine {

class BatchedRay;
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
class Vehicles;
class WheelCollider;
struct BodyState;

class PhysicsWorld {
public:
    /// Tag in a Bullet object's user index telling what its user pointer is.
    static constexpr int KIND_SHAPE = 1;
    static constexpr int KIND_BODY = 2;
    /// Points closer than this count as touching, world units (shapes report slightly before they meet).
    static constexpr float CONTACT_OFFSET = 0.01f;

    /// The world, made on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld* Existing();
    /// Drops the world and everything in it; shapes and bodies still alive register again when switched on.
    static void Drop();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, ContactTracker::Leave how);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Joints build their constraints before each step once both their bodies are simulated, and leave
    /// the world at once when removed or when one of their bodies does.
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    /// Wheeled bodies stepping as vehicles now.
    int ActingVehicles() const;
    /// Rays cast together right after each step, in the order they came.
    void AddBatchedRay(BatchedRay& ray);
    void RemoveBatchedRay(BatchedRay& ray);
    /// Changes whenever what a query can meet may have changed: every step, every placing or removal of
    /// a shape or body. Equal values (never 0, never shared by two worlds) mean equal query answers.
    uint64_t QueryEpoch() const { return queryEpoch; }

    /// One physics step of `seconds`: push poses, simulate, pull poses, notify.
    void Step(float seconds);
    /// Places shapes and bodies switched on since the last step, so that queries see them.
    void SyncForQuery();

    btDiscreteDynamicsWorld& Dynamics() { return *dynamics; }
    /// The shape behind a Bullet object (`child` picks a body's compound child); null when not ours.
    Collider* ColliderAt(const btCollisionObject* object, int child) const;
    /// Whether two switched-on shapes may touch: one belongs to a body, not both to the same one, their
    /// layers collide and the pair is not ignored.
    bool PairAllowed(const Collider& a, const Collider& b) const;
    /// Whether any shape of one Bullet object may touch any shape of the other.
    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;
    /// The same answer inside the simulation, from what the step's start summed up of each object.
    bool MayTouchInStep(const btCollisionObject* a, const btCollisionObject* b) const;
    /// Notes, for the step's pair filter, which Bullet objects hold a shape of an ignored pair.
    void NoteIgnoringObjects();

    void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    /// Layer pairs changed: pairs that may no longer touch end without notice.
    void ForgetDisallowedPairs();

    /// Raised after each simulation and pose pull, before the contact notifications.
    Event<> Simulated;

private:
    class Dispatcher;

    void SyncStructure();
    /// What queries meet may have changed: a new query epoch.
    void QueriesChanged();
    void CastBatchedRays();
    void PlaceCollider(Collider& collider);
    void Place(Collider& collider, Rigidbody* body, bool inCompound);
    void Unplace(Collider& collider);
    void RebuildBody(Rigidbody& body);
    /// Takes a body out of Bullet: out of the world, its compound emptied, its shape list and their poses
    /// dropped; it is rebuilt before it steps again.
    void TakeOut(BodyState& state);
    Rigidbody* FindBody(const Collider& collider);
    /// Rebuilds the pull order when bodies came or went (keeping it otherwise, sorted as last time).
    void RefreshPullOrder();
    void PushPoses(float seconds);
    void PullPoses();
    void CollectContacts();
    void SyncJoints();
    void ReleaseJointsOf(const Rigidbody& body);
    /// Breaks the joints whose load in the last step passed their limits, and tells their objects.
    void CheckJointBreaks();
    Vector3 VelocityOf(const Collider& collider) const;
    static uint64_t IdOf(const Collider& collider);
    /// The shapes behind a Bullet object; `single` holds a lone shape's pointer for the span.
    static std::span<Collider* const> ShapesOf(const btCollisionObject* object, Collider*& single);
    /// A Bullet object's body (null for a static shape) and its shapes' layers; false when not ours.
    static bool Summary(const btCollisionObject* object, const Rigidbody*& body, uint64_t& layers);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::vector<Collider*> colliders;  ///< switched on, in the order they were
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    /// Bodies by hierarchy depth, for the pose pull; the pose push walks them too and notes their depths.
    std::vector<std::pair<int, Rigidbody*>> pullOrder;
    bool pullOrderStale = true;
    uint64_t bodiesVersion = 1;  ///< counts body arrivals and departures, for the shapes' body look-ups
    std::unordered_map<const SceneObject*, Rigidbody*> bodyOnObject;
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    /// The Bullet objects holding a shape of an ignored pair, sorted, as of the step's start.
    std::vector<const btCollisionObject*> ignoringObjects;
    ContactTracker contacts;
    std::unique_ptr<Vehicles> vehicles;
    bool structureChanged = true;
    std::vector<BatchedRay*> batchedRays;
    uint64_t queryEpoch = 0;
};

}  // namespace Engine
