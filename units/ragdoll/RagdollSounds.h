#pragma once

#include "frame/sound/ISoundBody.h"
#include "platform/core/Component.h"

namespace MainProject::UnitPart {

/// On a ragdoll bone: knocks against the world audibly, at most once per lock time, and never
/// against its own ragdoll.
class RagdollSounds : public Engine::Component, public virtual ISoundBody {
public:
    /// Game seconds a knock holds back the next one of this bone.
    static constexpr float LOCK_TIME = 0.2f;
    /// Slower knocks are silent; squared metres per second.
    static constexpr float MIN_SQR_SPEED = 1.0f;

    const SoundBodyTypeConfig* SoundBodyType() const override { return soundBodyType; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void Start() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V&) {}

private:
    const SoundBodyTypeConfig* soundBodyType = nullptr;  // the level's unit type, taken at start
    float lockTime = 0;                                  // game time until which knocks are silent
};

}  // namespace MainProject::UnitPart
