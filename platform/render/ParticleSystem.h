#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class Transform;

/// A simple particle emitter simulated on game time: particles leave the object in a cone around its
/// forward axis and the window draws them as camera-facing quads.
class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;       ///< seconds
        float lifetime = 1;  ///< seconds
        float size = 1;      ///< metres
        Engine::Color color;
    };

    float Duration = 5;           ///< seconds of one emission cycle
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5;      ///< seconds
    float StartSpeed = 5;         ///< metres per second
    float StartSize = 1;          ///< metres
    Color StartColor = Color::White();
    float RateOverTime = 10;      ///< particles per second
    int BurstCount = 0;           ///< particles emitted at once when a cycle begins
    int MaxParticles = 1000;
    float GravityModifier = 0;    ///< times the physics gravity
    float ConeAngle = 25;         ///< degrees around the forward axis
    bool EmissionEnabled = true;  ///< the emission module's switch

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting && EmissionEnabled; }
    /// Emitting, or particles still alive, here or (with children) below.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    float Time() const { return time; }

    /// Particles die on these planes (their up axis is the normal).
    void SetCollisionPlane(int index, Transform* plane);

    void OnEnable() override;
    void OnDisable() override;

    /// Advances one system by a game-time step.
    void Simulate(float deltaTime);
    static const std::vector<ParticleSystem*>& AllEnabled();

    template <class V>
    void VisitFields(V& visit) {
        visit("Duration", Duration);
        visit("Looping", Looping);
        visit("PlayOnAwake", PlayOnAwake);
        visit("StartLifetime", StartLifetime);
        visit("StartSpeed", StartSpeed);
        visit("StartSize", StartSize);
        visit("StartColor", StartColor);
        visit("RateOverTime", RateOverTime);
        visit("BurstCount", BurstCount);
        visit("MaxParticles", MaxParticles);
        visit("GravityModifier", GravityModifier);
        visit("ConeAngle", ConeAngle);
        visit("EmissionEnabled", EmissionEnabled);
    }

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);
    void Emit(int count);
    float NextRandom();

    std::vector<Particle> particles;
    std::vector<Ref<SceneObject>> collisionPlanes;
    float time = 0;
    float emitCarry = 0;
    bool playing = false;
    bool emitting = false;
    uint32_t randomState = 0x9e3779b9u;
};

}  // namespace Engine
