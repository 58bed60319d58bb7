/*
 * Groups the registered wheels by the body that carries them and runs one Bullet vehicle per
 * group. Adding or removing wheels and bodies only marks the grouping as stale; Sync then
 * regroups, builds vehicles where needed and decides which of them act, and Step advances those.
 * Sync therefore has to run after such changes and before Step. Wheels and bodies are held by
 * plain pointer, so they must be taken out here before they are deleted.
 */
#include "platform/physics/vehicle/Vehicles.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BodyState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/vehicle/DriveVehicle.h"
#include "platform/physics/vehicle/GroundRaycaster.h"
#include "platform/physics/vehicle/WheelCollider.h"
#include "platform/physics/vehicle/WheelState.h"

namespace Engine {

namespace {

const btVector3 WHEEL_DOWN{0, -1, 0};
// Bullet takes a wheel's forward as up cross axle: (0,1,0) x (-1,0,0) = (0,0,1), so wheels roll
// toward the body's +z. The opposite sign would reverse them.
const btVector3 WHEEL_AXLE{-1, 0, 0};
// The spring may push as hard as it needs to; the load it carries caps the tyre's grip.
constexpr float MAX_SUSPENSION_FORCE = 1e7f;

/// The switched-on body a wheel belongs to: the nearest on its object or above it.
Rigidbody* BodyOf(const WheelCollider& wheel) {
    for (const Transform* at = &wheel.GetTransform(); at != nullptr; at = at->Parent()) {
        Rigidbody* body = at->GetObject().GetComponent<Rigidbody>();
        // A switched-off body does not end the search; one further up may still carry the wheel.
        if (body != nullptr && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

// One body with its wheels and vehicle. The vehicle refers to the wheel list and the caster, so it
// is declared after them and destroyed first. Rigs are held by pointer, which keeps the list's
// address fixed when they move between vectors.
struct Vehicles::Rig {
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<GroundRaycaster> caster;
    std::unique_ptr<DriveVehicle> vehicle;
    bool acting = false;
    Vector3 builtCenter;
};

// Defined here, where Rig is a complete type, as destroying the unique_ptrs requires.
Vehicles::Vehicles() = default;
Vehicles::~Vehicles() = default;

void Vehicles::Add(WheelCollider& wheel) {
    if (wheel.state->registered) {
        return;
    }
    wheel.state->registered = true;
    wheels.push_back(&wheel);
    regroup = true;
}

void Vehicles::Remove(PhysicsWorld& world, WheelCollider& wheel) {
    if (!wheel.state->registered) {
        return;
    }
    // The vehicle reads its wheels every step: it goes before the wheel does.
    for (auto& rig : rigs) {
        if (std::ranges::find(rig->wheels, &wheel) != rig->wheels.end()) {
            TakeOut(world, *rig);
            rig->vehicle.reset();
        }
    }
    // Spin and rolled angle are cleared too, so a wheel switched on again starts from standstill.
    // The rig still lists the wheel, but the next Sync regroups before it uses any rig.
    wheel.state->registered = false;
    *wheel.state = WheelState{};
    std::erase(wheels, &wheel);
    regroup = true;
}

void Vehicles::Forget(PhysicsWorld& world, const Rigidbody& body) {
    for (auto& rig : rigs) {
        if (rig->body == &body) {
            TakeOut(world, *rig);
            rig->vehicle.reset();
            // A null body matches no group, so Regroup drops this rig even if a new body gets the
            // same address. Sync reads the body only after that regrouping.
            rig->body = nullptr;
            regroup = true;
        }
    }
}

void Vehicles::BodyAdded() {
    if (wheelsWithoutBody > 0) {
        regroup = true;
    }
}

void Vehicles::ReleaseAll(PhysicsWorld& world) {
    for (auto& rig : rigs) {
        TakeOut(world, *rig);
    }
    rigs.clear();
    for (WheelCollider* wheel : wheels) {
        *wheel->state = WheelState{};
    }
    wheels.clear();
}

int Vehicles::Acting() const {
    return static_cast<int>(std::ranges::count_if(rigs, [](const auto& rig) { return rig->acting; }));
}

void Vehicles::Regroup(PhysicsWorld& world) {
    // Bodies and their wheels as they stand now; a vehicle whose body and wheels stay the same keeps
    // running untouched.
    size_t groups = 0;
    wheelsWithoutBody = 0;
    for (WheelCollider* wheel : wheels) {
        Rigidbody* body = BodyOf(*wheel);
        if (body == nullptr) {
            ++wheelsWithoutBody;  // rolls nothing until a body above it is switched on
            continue;
        }
        size_t group = 0;
        // Only the first `groups` entries are current; later ones are leftovers kept for their
        // storage. Wheels A, B, C on bodies 1, 2, 1 give two groups: A and C, then B.
        while (group < groups && groupBodies[group] != body) {
            ++group;
        }
        if (group == groups) {
            if (groups == groupBodies.size()) {
                groupBodies.push_back(nullptr);
                groupWheels.emplace_back();
            }
            groupBodies[group] = body;
            groupWheels[group].clear();
            ++groups;
        }
        groupWheels[group].push_back(wheel);
    }
    grouped.clear();
    for (size_t group = 0; group < groups; ++group) {
        // Rigs already moved out are null, hence the first test. The wheel lists must match in
        // order as well, since the vehicle indexes its wheels by it.
        auto same = std::ranges::find_if(rigs, [&](const auto& rig) {
            return rig && rig->body == groupBodies[group] && rig->wheels == groupWheels[group];
        });
        if (same != rigs.end()) {
            grouped.push_back(std::move(*same));
            continue;
        }
        grouped.push_back(std::make_unique<Rig>());
        grouped.back()->body = groupBodies[group];
        grouped.back()->wheels = groupWheels[group];
    }
    for (auto& old : rigs) {
        if (old) {
            TakeOut(world, *old);
        }
    }
    // The old list now holds nulls and the rigs that matched nothing; clearing it destroys those
    // and keeps the capacity.
    rigs.swap(grouped);
    grouped.clear();
    regroup = false;
}

void Vehicles::Sync(PhysicsWorld& world) {
    if (regroup) {
        Regroup(world);
    }
    for (auto& rig : rigs) {
        const BodyState& body = *rig->body->state;
        const bool simulated = body.inWorld && !rig->body->IsKinematic;
        // The vehicle is kept while its body is not simulated, and acts again once the body is.
        if (!simulated) {
            TakeOut(world, *rig);
            continue;
        }
        // The wheels' attachment points are measured from the centre of mass, so they are wrong
        // once it moves.
        if (rig->vehicle && rig->builtCenter != body.centerOfMass) {
            TakeOut(world, *rig);
            rig->vehicle.reset();
        }
        if (!rig->vehicle) {
            Build(world, *rig);
        }
        rig->acting = true;
    }
}

void Vehicles::Build(PhysicsWorld& world, Rig& rig) {
    BodyState& body = *rig.body->state;
    rig.caster =
        std::make_unique<GroundRaycaster>(world, *rig.body, *body.body, rig.wheels.front()->GroundLayers);
    rig.vehicle = std::make_unique<DriveVehicle>(*body.body, *rig.caster, rig.wheels);
    rig.builtCenter = body.centerOfMass;
    // The wheels hang from points fixed in the body's centre-of-mass frame (the object's axes).
    const btTransform objectFrame = BodyState::ObjectFrame(*rig.body);
    for (WheelCollider* wheel : rig.wheels) {
        // With an unrotated object at (0, 1, 0), a wheel at (0.8, 1.2, 1.5) and a centre of mass
        // at (0, 0.3, 0), this gives (0.8, -0.1, 1.5).
        const btVector3 top = objectFrame.invXform(BulletMath::ToBullet(wheel->GetTransform().Position())) -
                              BulletMath::ToBullet(body.centerOfMass);
        btWheelInfo& info =
            rig.vehicle->addWheel(top, WHEEL_DOWN, WHEEL_AXLE, std::max(0.0f, wheel->SuspensionDistance),
                                  std::max(0.01f, wheel->Radius), DriveVehicle::TuningOf(*wheel), false);
        // Set straight after addWheel: the reference points into Bullet's wheel array, which may
        // move when the next wheel is added.
        info.m_maxSuspensionForce = MAX_SUSPENSION_FORCE;
    }
    rig.vehicle->resetSuspension();
}

void Vehicles::Step(PhysicsWorld& world, float seconds) {
    for (auto& rig : rigs) {
        // An acting rig has a vehicle: Sync builds it before setting the flag, and the flag is
        // cleared before a vehicle is reset.
        if (rig->acting) {
            rig->vehicle->updateAction(&world.Dynamics(), seconds);
        }
    }
}

void Vehicles::TakeOut(PhysicsWorld&, Rig& rig) {
    rig.acting = false;
}

}  // namespace Engine
