#pragma once

#include "frame/sound/ISoundBody.h"
#include "platform/core/Component.h"

namespace MainProject {

/// A car as a body that sounds when it hits things: bumps against a body of a known kind sound as that
/// pair, others as a car against something unknown.
class BaseCarSoundController : public Engine::Component, public virtual ISoundBody {
public:
    /// Slower bumps make no sound, metres per second.
    static constexpr float MIN_COLLISION_SPEED = 1.0f;

    /// The level's body type of cars; null without a level.
    const SoundBodyTypeConfig* SoundBodyType() const override;
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
