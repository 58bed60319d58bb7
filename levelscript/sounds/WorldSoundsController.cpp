/*
 * Turns collisions into sound events chosen by the two body types and the impact, with volume
 * scaled by distance to the listener. A call tries the pair table first and, if allowed, falls
 * back to the table of single types; both ways end in Play. Play records a key that holds back the
 * same knock until LateUpdate clears the list. SetUp has to copy the tables from the game config
 * before any collision can find its sound.
 */
#include "levelscript/sounds/WorldSoundsController.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/sound/ISoundBody.h"
#include "frame/sound/SoundGlobalConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace MainProject {
namespace {

constexpr float LIGHT_IMPACT_BELOW = 3.0f;   // metres per second
constexpr float NORMAL_IMPACT_BELOW = 7.0f;  // metres per second

// Gives the address used in lock keys; a null body yields null, which still hashes.
const void* ObjectOf(const ISoundBody* body) {
    return body != nullptr ? &body->sceneObject() : nullptr;
}

}  // namespace

TOWNHOLD_COMPONENT(WorldSoundsController);

// The bounds belong to the harder class: 2.9 is Light, 3.0 is Normal and 7.0 is Hard.
CollisionImpactType WorldSoundsController::GetImpactType(float relativeVelocity) {
    if (relativeVelocity < LIGHT_IMPACT_BELOW) {
        return CollisionImpactType::Light;
    }
    if (relativeVelocity < NORMAL_IMPACT_BELOW) {
        return CollisionImpactType::Normal;
    }
    return CollisionImpactType::Hard;
}

// Prefers the current listener, then the main camera, and falls back to the world origin, so
// distances can be measured even with neither.
Engine::Vector3 WorldSoundsController::ListenerPosition() {
    if (const Engine::AudioListener* listener = Engine::AudioListener::Current()) {
        return listener->GetTransform().Position();
    }
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        return camera->GetTransform().Position();
    }
    return {};
}

void WorldSoundsController::Awake() {
    SetUp();
}

void WorldSoundsController::SetUp() {
    // Makes repeated calls harmless: the config is read once and later changes to it are not
    // picked up.
    if (isSetUp) {
        return;
    }
    isSetUp = true;
    lockHashes.reserve(EXPECTED_LOCKS_PER_FRAME);
    SoundPart::SoundEventReceiver* own = Receiver();
    if (Game::SoundGlobalConfig != nullptr && Game::SoundGlobalConfig->DefaultAudioSource2D) {
        own->SetOptionsToAllChanel(*Game::SoundGlobalConfig->DefaultAudioSource2D);
    }
    const CollisionSoundsConfig* config =
        Game::GameConfig != nullptr ? Game::GameConfig->CollisionSoundsConfig : nullptr;
    // Without a config the tables stay empty, so collisions find no sound, while the receiver is
    // already prepared.
    if (config == nullptr) {
        return;
    }
    DefaultUnitType = config->DefaultUnitType;
    DefaultObjectType = config->DefaultObjectType;
    DefaultCarType = config->DefaultCarType;
    DefaultUnknownType = config->DefaultUnknownType;
    volumeScaleCurve = config->VolumeScaleCurve;
    // Kept squared to compare with squared distances without a root: 60 units become 3600.
    maxSqrDistance = config->MaxDistance * config->MaxDistance;
    for (const CollisionPairSoundData& entry : config->CollisionPairSoundDatas) {
        if (entry.IsValid()) {
            // try_emplace keeps an entry that is already there, which is what makes the first one
            // win.
            pairMap.try_emplace(entry.BodyTypePair, entry);
        }
    }
    for (const CollisionSoloSoundData& entry : config->CollisionSoloSoundDatas) {
        if (entry.IsValid()) {
            soloMap.try_emplace(entry.BodyType, entry);
        }
    }
}

SoundPart::SoundEventReceiver* WorldSoundsController::Receiver() {
    // Found or added on first use and again if the reference has become empty, so callers need no
    // null check.
    if (receiver.Get() == nullptr) {
        receiver = &GetObject().GetOrAddComponent<SoundPart::SoundEventReceiver>();
    }
    return receiver.Get();
}

void WorldSoundsController::LateUpdate() {
    // Locks last for one frame only; without this a knock would stay silent for good and the list
    // would grow.
    lockHashes.clear();
}

// Both the type hash and the sum of object hashes ignore order. When two bodies each report the
// same contact, A with B and B with A give one key, and the second report is dropped.
size_t WorldSoundsController::PairKey(const SoundBodyTypeConfig* typeA, const void* objectA,
                                      const SoundBodyTypeConfig* typeB, const void* objectB) {
    const size_t types = SoundBodyTypePairComparer()(SoundBodyTypePair{typeA, typeB});
    return SoundHash::Combine(types, SoundHash::Of(objectA) + SoundHash::Of(objectB));
}

bool WorldSoundsController::IsLocked(size_t key) const {
    return std::find(lockHashes.begin(), lockHashes.end(), key) != lockHashes.end();
}

void WorldSoundsController::Play(size_t key, const SoundPart::SoundEventConfig* soundEvent,
                                 Engine::Vector3 point) {
    // Locked before the checks below, so a knock that is too far away or has no event for its
    // impact also counts as handled this frame.
    lockHashes.push_back(key);
    const float sqrDistance = (point - ListenerPosition()).SqrMagnitude();
    if (sqrDistance > maxSqrDistance || soundEvent == nullptr) {
        return;
    }
    // The root is taken only for sounds in range. With the config's default curve and limit, 45
    // units give volume 0.5 and 60 units, still in range, give 0.2.
    Receiver()->Play(soundEvent, volumeScaleCurve.Evaluate(Engine::Mathf::Sqrt(sqrDistance)));
    ++playedCount;
    ++collisionCount;
}

// Plays a given event at a point with the same distance rule, but takes no lock and leaves the
// collision count alone, so repeated calls in a frame all play.
void WorldSoundsController::InvokeWorldSound(const SoundPart::SoundEventConfig* soundEvent,
                                             Engine::Vector3 point) {
    if (soundEvent == nullptr) {
        return;
    }
    const float sqrDistance = (point - ListenerPosition()).SqrMagnitude();
    if (sqrDistance > maxSqrDistance) {
        return;
    }
    Receiver()->Play(soundEvent, volumeScaleCurve.Evaluate(Engine::Mathf::Sqrt(sqrDistance)));
    ++playedCount;
}

void WorldSoundsController::PlayValidPair(const SoundBodyTypePair& pair, size_t key, Engine::Vector3 point,
                                          CollisionImpactType impact, bool trySoloIfMiss) {
    if (IsLocked(key)) {
        return;
    }
    // A known pair ends the search even if it has no event for this impact; the single types are
    // not tried then.
    if (const auto found = pairMap.find(pair); found != pairMap.end()) {
        Play(key, found->second.GetSoundEvent(impact), point);
        return;
    }
    if (!trySoloIfMiss) {
        return;
    }
    // The keys here come from the type alone, so a type sounds once per frame on this path,
    // whichever objects met. For two equal types the second pass finds the first one's lock.
    for (const SoundBodyTypeConfig* type : {pair.BodyType1, pair.BodyType2}) {
        InvokeCollision(type, SoundHash::Of(type), point, impact);
    }
}

void WorldSoundsController::InvokeCollision(const ISoundBody* a, const ISoundBody* b, Engine::Vector3 point,
                                            CollisionImpactType impact, bool trySoloIfMiss) {
    const SoundBodyTypePair pair{a != nullptr ? a->SoundBodyType() : nullptr,
                                 b != nullptr ? b->SoundBodyType() : nullptr};
    if (pair.IsValid()) {
        PlayValidPair(pair, PairKey(pair.BodyType1, ObjectOf(a), pair.BodyType2, ObjectOf(b)), point, impact,
                      trySoloIfMiss);
    } else if (trySoloIfMiss) {
        // At least one side has no type here and is dropped further down, so at most one of the
        // two calls makes a sound.
        InvokeCollision(a, point, impact);
        InvokeCollision(b, point, impact);
    }
}

void WorldSoundsController::InvokeCollision(const SoundBodyTypeConfig* typeA,
                                            const Engine::SceneObject* objectA,
                                            const SoundBodyTypeConfig* typeB,
                                            const Engine::SceneObject* objectB, Engine::Vector3 point,
                                            CollisionImpactType impact, bool trySoloIfMiss) {
    const SoundBodyTypePair pair{typeA, typeB};
    if (pair.IsValid()) {
        PlayValidPair(pair, PairKey(typeA, objectA, typeB, objectB), point, impact, trySoloIfMiss);
    } else if (trySoloIfMiss) {
        // Keyed by type and object, so different objects of one type can each sound in the same
        // frame.
        InvokeCollision(typeA, objectA, point, impact);
        InvokeCollision(typeB, objectB, point, impact);
    }
}

// Takes a key made by the caller, who thereby decides which knocks count as the same; the
// single-type fallback uses its own keys instead.
void WorldSoundsController::InvokeCollision(const SoundBodyTypePair& pair, size_t key, Engine::Vector3 point,
                                            CollisionImpactType impact, bool trySoloIfMiss) {
    if (pair.IsValid()) {
        PlayValidPair(pair, key, point, impact, trySoloIfMiss);
    } else if (trySoloIfMiss) {
        for (const SoundBodyTypeConfig* type : {pair.BodyType1, pair.BodyType2}) {
            InvokeCollision(type, SoundHash::Of(type), point, impact);
        }
    }
}

void WorldSoundsController::InvokeCollision(const ISoundBody* body, Engine::Vector3 point,
                                            CollisionImpactType impact) {
    if (body == nullptr) {
        return;
    }
    // The key mixes the addresses of the body and its object, so it differs from the type-based
    // keys of the other overloads.
    InvokeCollision(body->SoundBodyType(),
                    SoundHash::Combine(SoundHash::Of(body), SoundHash::Of(ObjectOf(body))), point, impact);
}

void WorldSoundsController::InvokeCollision(const SoundBodyTypeConfig* type,
                                            const Engine::SceneObject* object, Engine::Vector3 point,
                                            CollisionImpactType impact) {
    // A missing object silences this side even when its type is known.
    if (object == nullptr) {
        return;
    }
    InvokeCollision(type, SoundHash::Combine(SoundHash::Of(type), SoundHash::Of(object)), point, impact);
}

void WorldSoundsController::InvokeCollision(const SoundBodyTypeConfig* type, size_t key,
                                            Engine::Vector3 point, CollisionImpactType impact) {
    if (type == nullptr || IsLocked(key)) {
        return;
    }
    // A type without an entry stays silent and takes no lock, as only Play records the key.
    if (const auto found = soloMap.find(type); found != soloMap.end()) {
        Play(key, found->second.GetSoundEvent(impact), point);
    }
}

}  // namespace MainProject
