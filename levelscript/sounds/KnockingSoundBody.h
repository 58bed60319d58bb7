#pragma once

#include "frame/sound/ISoundBody.h"
#include "platform/core/Component.h"

namespace MainProject {

class WorldSoundsController;

/// A body that sounds when it hits something, by its body type and the other's and how hard it hits:
/// at most once per lock time, never slower than the least speed, never against its own object tree.
/// What it sounds as is set by the component that derives from it.
class KnockingSoundBody : public Engine::Component, public virtual ISoundBody {
public:
    /// Game seconds a knock holds back the next one of this body.
    static constexpr float LOCK_TIME = 0.2f;
    /// Slower knocks are silent; squared metres per second.
    static constexpr float MIN_SQR_SPEED = 1.0f;

    const SoundBodyTypeConfig* SoundBodyType() const override { return soundBodyType; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    /// The level's world sounds, or null outside a level.
    static WorldSoundsController* LevelWorldSounds();

protected:
    const SoundBodyTypeConfig* soundBodyType = nullptr;

private:
    float lockTime = 0;  // game time until which knocks are silent
};

}  // namespace MainProject
