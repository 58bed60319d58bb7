#pragma once

#include "levelscript/sounds/CollisionImpactType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace SoundPart {
class SoundEventConfig;
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject {

class ISoundBody;
class SoundBodyTypeConfig;

/// Collision and world sounds of the level, scaled by their distance to the audio listener.
///
/// For now it holds only what units and ragdolls call: world sounds play at full volume on the
/// service's own receiver, and collisions find no sound until the collision-sound tables arrive.
class WorldSoundsController : public Engine::Component {
public:
    const SoundBodyTypeConfig* DefaultUnitType = nullptr;  ///< body type of units; may be empty
    const SoundBodyTypeConfig* DefaultCarType = nullptr;   ///< body type of cars; may be empty
    const SoundBodyTypeConfig* DefaultUnknownType =
        nullptr;  ///< body type of things without one; may be empty

    /// Light below a relative speed of 3 (metres per second), Normal below 7, Hard from 7 on.
    static CollisionImpactType GetImpactType(float relativeVelocity);

    /// Plays the event for a spot in the world; a null event does nothing.
    virtual void InvokeWorldSound(const SoundPart::SoundEventConfig* soundEvent, Engine::Vector3 point);
    /// The collision of two bodies at `point`, each type alone when the pair has no sound and
    /// `trySoloIfMiss` is set.
    virtual void InvokeCollision(const ISoundBody* a, const ISoundBody* b, Engine::Vector3 point,
                                 CollisionImpactType impact, bool trySoloIfMiss);
    /// The same from two types, each with the object it belongs to.
    virtual void InvokeCollision(const SoundBodyTypeConfig* typeA, const Engine::SceneObject* objectA,
                                 const SoundBodyTypeConfig* typeB, const Engine::SceneObject* objectB,
                                 Engine::Vector3 point, CollisionImpactType impact, bool trySoloIfMiss);

    /// The receiver the service plays on (its own object's, added on first use).
    SoundPart::SoundEventReceiver* Receiver();

    void Awake() override;

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Ref<SoundPart::SoundEventReceiver> receiver;
};

}  // namespace MainProject
