#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "levelscript/sounds/CollisionImpactType.h"
#include "levelscript/sounds/CollisionSoundsConfig.h"
#include "levelscript/sounds/SoundBodyTypePair.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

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

/// Collision and world sounds of the level. Collisions pick their sound from the pair table, or from
/// each type's own entry; volume falls with the distance to the audio listener, nothing plays beyond
/// `MaxDistance`, and each pair, type or object sounds at most once per frame. Everything plays on the
/// service's own non-positional receiver.
class WorldSoundsController : public Engine::Component {
public:
    /// Keys locked in one frame before the list grows.
    static constexpr size_t EXPECTED_LOCKS_PER_FRAME = 64;

    const SoundBodyTypeConfig* DefaultUnitType = nullptr;     ///< body type of units; may be empty
    const SoundBodyTypeConfig* DefaultObjectType = nullptr;   ///< body type of props; may be empty
    const SoundBodyTypeConfig* DefaultCarType = nullptr;      ///< body type of cars; may be empty
    const SoundBodyTypeConfig* DefaultUnknownType = nullptr;  ///< body type of things without one

    /// Light below a relative speed of 3 (metres per second), Normal below 7, Hard from 7 on.
    static CollisionImpactType GetImpactType(float relativeVelocity);
    /// Where the level's audio listener is: the listener's object, else the main camera, else the origin.
    static Engine::Vector3 ListenerPosition();

    /// Plays the event for a spot in the world, at the volume of its distance; a null event or one
    /// beyond the maximum distance does nothing. Never held back by the frame lock.
    virtual void InvokeWorldSound(const SoundPart::SoundEventConfig* soundEvent, Engine::Vector3 point);

    /// Two bodies met at `point`; (a, b) and (b, a) are one sound per frame. Each type alone when the pair
    /// has no sound and `trySoloIfMiss` is set.
    virtual void InvokeCollision(const ISoundBody* a, const ISoundBody* b, Engine::Vector3 point,
                                 CollisionImpactType impact, bool trySoloIfMiss);
    /// The same from two types, each with the object it belongs to.
    virtual void InvokeCollision(const SoundBodyTypeConfig* typeA, const Engine::SceneObject* objectA,
                                 const SoundBodyTypeConfig* typeB, const Engine::SceneObject* objectB,
                                 Engine::Vector3 point, CollisionImpactType impact, bool trySoloIfMiss);
    /// The same with a key of the caller's choice.
    void InvokeCollision(const SoundBodyTypePair& pair, size_t key, Engine::Vector3 point,
                         CollisionImpactType impact, bool trySoloIfMiss);
    /// One body's own sound, once per frame per body.
    void InvokeCollision(const ISoundBody* body, Engine::Vector3 point, CollisionImpactType impact);
    /// One type's own sound, once per frame per object.
    void InvokeCollision(const SoundBodyTypeConfig* type, const Engine::SceneObject* object,
                         Engine::Vector3 point, CollisionImpactType impact);
    /// One type's own sound under a key of the caller's choice.
    void InvokeCollision(const SoundBodyTypeConfig* type, size_t key, Engine::Vector3 point,
                         CollisionImpactType impact);

    /// The receiver the service plays on (its own object's, added on first use).
    SoundPart::SoundEventReceiver* Receiver();
    /// Sounds played since the level began, world and collision ones, and the collision ones alone.
    int PlayedCount() const { return playedCount; }
    int CollisionCount() const { return collisionCount; }

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void VisitFields(V&) {}

private:
    using PairMap = std::unordered_map<SoundBodyTypePair, CollisionPairSoundData, SoundBodyTypePairComparer,
                                       SoundBodyTypePairComparer>;

    void SetUp();
    static size_t PairKey(const SoundBodyTypeConfig* typeA, const void* objectA,
                          const SoundBodyTypeConfig* typeB, const void* objectB);
    bool IsLocked(size_t key) const;
    /// Locks the key, then plays the event of the impact class when the point is near enough.
    void Play(size_t key, const SoundPart::SoundEventConfig* soundEvent, Engine::Vector3 point);
    /// A known pair's sound, else (with `trySoloIfMiss`) each type's own under its own hash.
    void PlayValidPair(const SoundBodyTypePair& pair, size_t key, Engine::Vector3 point,
                       CollisionImpactType impact, bool trySoloIfMiss);

    PairMap pairMap;
    std::unordered_map<const SoundBodyTypeConfig*, CollisionSoloSoundData> soloMap;
    float maxSqrDistance = 60 * 60;
    Engine::Ref<SoundPart::SoundEventReceiver> receiver;
    Engine::AnimationCurve volumeScaleCurve = Engine::AnimationCurve::Linear(20, 1, 70, 0);
    std::vector<size_t> lockHashes;  // keys already sounded this frame
    bool isSetUp = false;
    int playedCount = 0;
    int collisionCount = 0;
};

}  // namespace MainProject
