#pragma once

#include "frame/sound/ISoundBody.h"
#include "platform/core/Component.h"

namespace MainProject {

/// A prop that sounds when it hits something, by its body type and how hard it hits.
class ActiveObjectSound : public Engine::Component, public virtual ISoundBody {
public:
    /// Game seconds a knock holds back the next one of this prop.
    static constexpr float LOCK_TIME = 0.2f;
    /// Slower knocks are silent; squared metres per second.
    static constexpr float MIN_SQR_SPEED = 1.0f;

    const SoundBodyTypeConfig* SoundBodyType() const override { return soundBodyType; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void Start() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("customBodyType", customBodyType);
    }

private:
    const SoundBodyTypeConfig* customBodyType = nullptr;  // empty: the level's object type
    const SoundBodyTypeConfig* soundBodyType = nullptr;
    float lockTime = 0;  // game time until which knocks are silent
};

/// A thing that does not sound by itself but gives what hits it a body type (walls, floors).
class PassiveObjectSound : public Engine::Component, public virtual ISoundBody {
public:
    const SoundBodyTypeConfig* SoundBodyType() const override { return soundBodyType; }
    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("customBodyType", customBodyType);
    }

private:
    const SoundBodyTypeConfig* customBodyType = nullptr;  // empty: the level's object type
    const SoundBodyTypeConfig* soundBodyType = nullptr;
};

}  // namespace MainProject
