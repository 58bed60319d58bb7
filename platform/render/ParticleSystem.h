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
/// forward axis and the window draws them as camera-facing quads. With its collision section on they
/// bounce off (or die on) planes given by transforms or the physics world's colliders.
class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

    /// What particles collide with: planes given by transforms, or the physics world's colliders.
    enum class CollisionType { Planes = 0, World = 1 };
    /// Whether collisions are worked out in full 3D or in the XY plane only (depth ignored).
    enum class CollisionMode { Collision3D = 0, Collision2D = 1 };

    /// The collision section. A particle that reaches a surface is put back on it, its speed along the
    /// surface normal reflected times `Bounce`, its whole speed then cut by `Dampen`, and it loses
    /// `LifetimeLoss` of its start lifetime (1: it dies on its first hit). A particle slower than
    /// `MinKillSpeed` after a hit dies.
    struct CollisionModule {
        bool Enabled = false;  ///< collisions are simulated at all
        ParticleSystem::CollisionType Type = ParticleSystem::CollisionType::Planes;  ///< planes or colliders
        ParticleSystem::CollisionMode Mode = ParticleSystem::CollisionMode::Collision3D;  ///< 3D or XY only
        float Bounce = 1;        ///< fraction of the normal speed kept, reflected, 0..2
        float Dampen = 0;        ///< fraction of the speed lost at each hit, 0..1
        float LifetimeLoss = 0;  ///< fraction of the start lifetime lost at each hit, 0..1
        float MinKillSpeed = 0;  ///< metres per second under which a particle dies at a hit, >= 0

        template <class V>
        void VisitFields(V& visit) {
            visit("Enabled", Enabled);
            visit("Type", Type);
            visit("Mode", Mode);
            visit("Bounce", Bounce);
            visit("Dampen", Dampen);
            visit("LifetimeLoss", LifetimeLoss);
            visit("MinKillSpeed", MinKillSpeed);
        }
    };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;       ///< seconds
        float lifetime = 1;  ///< seconds
        float size = 1;      ///< metres
        Engine::Color color;
    };

    float Duration = 5;  ///< seconds of one emission cycle
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5;  ///< seconds
    float StartSpeed = 5;     ///< metres per second
    float StartSize = 1;      ///< metres
    Color StartColor = Color::White();
    float RateOverTime = 10;  ///< particles per second
    int BurstCount = 0;       ///< particles emitted at once when a cycle begins
    int MaxParticles = 1000;
    float GravityModifier = 0;    ///< times the physics gravity
    float ConeAngle = 25;         ///< degrees around the forward axis
    bool EmissionEnabled = true;  ///< the emission module's switch
    CollisionModule Collision;    ///< off by default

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

    /// Collision planes for `CollisionType::Planes`: each transform's position is a point of its plane
    /// and its up axis the normal; particles stay on the up side. Null clears the slot; a negative
    /// index is ignored. Planes are not authored: game code sets them.
    void SetCollisionPlane(int index, Transform* plane);
    /// Null for an empty or unknown slot, or a plane object destroyed since.
    Transform* GetCollisionPlane(int index) const;
    /// Slots in use, the highest set index plus one; empty slots in between count.
    int CollisionPlaneCount() const { return static_cast<int>(collisionPlanes.size()); }
    void ClearCollisionPlanes() { collisionPlanes.clear(); }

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
        visit("Collision", Collision);
    }

private:
    template <class Action>
    void ForEach(bool withChildren, Action action);
    void Emit(int count);
    float NextRandom();
    /// Puts a particle that crossed a surface back on it; false when it dies of the hit.
    bool Collide(Particle& particle, Vector3 point, Vector3 normal) const;
    /// False when the particle died of a collision.
    bool CollideWithPlanes(Particle& particle) const;
    bool CollideWithWorld(Particle& particle, Vector3 from) const;

    std::vector<Particle> particles;
    std::vector<Ref<SceneObject>> collisionPlanes;
    float time = 0;
    float emitCarry = 0;
    bool playing = false;
    bool emitting = false;
    uint32_t randomState = 0x9e3779b9u;
};

}  // namespace Engine
