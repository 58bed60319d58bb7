#include "levelscript/sounds/WorldSoundsController.h"

#include "frame/sound/ISoundBody.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {
namespace {

constexpr float LIGHT_IMPACT_BELOW = 3.0f;   // metres per second
constexpr float NORMAL_IMPACT_BELOW = 7.0f;  // metres per second

}  // namespace

TOWNHOLD_COMPONENT(WorldSoundsController);

CollisionImpactType WorldSoundsController::GetImpactType(float relativeVelocity) {
    if (relativeVelocity < LIGHT_IMPACT_BELOW) {
        return CollisionImpactType::Light;
    }
    if (relativeVelocity < NORMAL_IMPACT_BELOW) {
        return CollisionImpactType::Normal;
    }
    return CollisionImpactType::Hard;
}

void WorldSoundsController::Awake() {
    Receiver();
}

SoundPart::SoundEventReceiver* WorldSoundsController::Receiver() {
    if (receiver.Get() == nullptr) {
        receiver = &GetObject().GetOrAddComponent<SoundPart::SoundEventReceiver>();
    }
    return receiver.Get();
}

void WorldSoundsController::InvokeWorldSound(const SoundPart::SoundEventConfig* soundEvent, Engine::Vector3) {
    if (soundEvent == nullptr) {
        return;
    }
    Receiver()->Play(soundEvent);
}

void WorldSoundsController::InvokeCollision(const ISoundBody*, const ISoundBody*, Engine::Vector3,
                                            CollisionImpactType, bool) {}

void WorldSoundsController::InvokeCollision(const SoundBodyTypeConfig*, const Engine::SceneObject*,
                                            const SoundBodyTypeConfig*, const Engine::SceneObject*,
                                            Engine::Vector3, CollisionImpactType, bool) {}

}  // namespace MainProject
