#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Facilities.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

constexpr float GRAVITY = 9.81f;  // metres per second squared

std::vector<ParticleSystem*>& Enabled() {
    static auto* enabled = new std::vector<ParticleSystem*>;
    return *enabled;
}

void SimulateAll() {
    const float step = Time::DeltaTime();
    // A copy: a system may be switched off by game code reacting to nothing here, but stay safe.
    const std::vector<ParticleSystem*> systems = Enabled();
    for (ParticleSystem* system : systems) {
        system->Simulate(step);
    }
}

void Install() { FrameLoop::Phase(FramePhase::Animation).Subscribe(&Enabled(), [] { SimulateAll(); }); }
void Reset() { Enabled().clear(); }

}  // namespace

TOWNHOLD_COMPONENT(ParticleSystem);
TOWNHOLD_FACILITY(Particles, &Install, &Reset);

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.playing) {
            system.time = 0;
            system.emitCarry = 0;
            system.Emit(system.BurstCount);
        }
        system.playing = true;
        system.emitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        // Live particles run out by themselves unless cleared.
        system.emitting = false;
        system.playing = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system.particles.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& system) { return system.IsEmitting() || !system.particles.empty(); };
    if (!withChildren) {
        return alive(*this);
    }
    for (const ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (alive(*system)) {
            return true;
        }
    }
    return false;
}

void ParticleSystem::SetCollisionPlane(int index, Transform* plane) {
    if (index < 0) {
        return;
    }
    if (collisionPlanes.size() <= static_cast<size_t>(index)) {
        collisionPlanes.resize(static_cast<size_t>(index) + 1);
    }
    collisionPlanes[static_cast<size_t>(index)] = plane != nullptr ? &plane->GetObject() : nullptr;
}

void ParticleSystem::OnEnable() {
    Enabled().push_back(this);
    if (PlayOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    std::erase(Enabled(), this);
    particles.clear();
    playing = false;
    emitting = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return Enabled(); }

float ParticleSystem::NextRandom() {
    randomState = randomState * 1664525u + 1013904223u;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (int i = 0; i < count && static_cast<int>(particles.size()) < MaxParticles; ++i) {
        const float spread = ConeAngle * NextRandom();
        const float around = 360 * NextRandom();
        const Vector3 direction = rotation * (Quaternion::Euler(0, 0, around) * (Quaternion::Euler(spread, 0, 0) *
                                                                                  Vector3::Forward()));
        particles.push_back(Particle{origin, direction * StartSpeed, 0, StartLifetime, StartSize, StartColor});
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    for (Particle& particle : particles) {
        particle.age += deltaTime;
        particle.velocity.y -= GRAVITY * GravityModifier * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles, [this](const Particle& particle) {
        if (particle.age >= particle.lifetime) {
            return true;
        }
        for (const Ref<SceneObject>& plane : collisionPlanes) {
            if (const SceneObject* object = plane.Get()) {
                const Transform& transform = object->GetTransform();
                if (Vector3::Dot(particle.position - transform.Position(), transform.Up()) < 0) {
                    return true;
                }
            }
        }
        return false;
    });
    if (!playing) {
        return;
    }
    time += deltaTime;
    if (IsEmitting()) {
        emitCarry += RateOverTime * deltaTime;
        const int count = static_cast<int>(emitCarry);
        emitCarry -= static_cast<float>(count);
        Emit(count);
    }
    if (time >= Duration) {
        if (Looping) {
            time = Mathf::Repeat(time, Duration);
            if (emitting) {
                Emit(BurstCount);
            }
        } else {
            emitting = false;
        }
    }
    if (!emitting && particles.empty() && time >= Duration) {
        playing = false;
    }
}

}  // namespace Engine
