#pragma once

#include "frame/sound/ISoundBody.h"
#include "levelscript/sounds/KnockingSoundBody.h"
#include "platform/core/Component.h"

namespace MainProject {

/// A prop that sounds when it hits something, by its body type and how hard it hits.
class ActiveObjectSound : public KnockingSoundBody {
public:
    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("customBodyType", customBodyType);
    }

private:
    const SoundBodyTypeConfig* customBodyType = nullptr;  // empty: the level's object type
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
