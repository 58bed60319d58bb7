#pragma once

#include <array>

#include "frame/shakes/BaseShakeConfig.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class Collider;
}

namespace MainProject {

class IInGameObject;

namespace FirePart {
class FlammableObject;
}

/// Makes a flammable explosive (a gas bottle, a barrel): once its own flammable burns at its maximum
/// heat it blows up in that frame — an effect, a push and damage falling off with distance for every
/// body around, a camera shake, a world sound — and goes back to the object pool.
///
///     {"type": "ExplosionObject", "particleTemplate": "effects/explosions/Blast", "explosionImpuls": 50,
///      "sphereCastRadius": 5, "damage": 100, "shakeConfig": "shakes/ExplosionShake"}
class ExplosionObject : public Engine::Component {
public:
    /// Colliders one blast looks at; those beyond are not affected.
    static constexpr int OVERLAP_COLLIDERS = 32;
    /// The push comes from this far above the centre, so bodies level with it go outward and down.
    static constexpr float PUSH_ORIGIN_HEIGHT = 3;
    /// Share of the centre's push and damage left at four fifths of the radius and beyond.
    static constexpr float MIN_FALLOFF = 0.2f;
    static constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

    /// 1 at the centre, falling linearly to `MIN_FALLOFF` at four fifths of the radius, then flat.
    static float Falloff(float distance, float radius);

    void Start() override;
    /// Blows up in the first frame the own flammable is on fire at its maximum heat.
    void Update() override;
    /// Effect, push, damage, shake, sound, then back to the pool.
    void Explode();

    template <class V>
    void VisitFields(V& visit) {
        visit("particleTemplate", particleTemplate);
        visit("particleOffset", particleOffset);
        visit("explosionImpuls", explosionImpuls);
        visit("sphereCastRadius", sphereCastRadius);
        visit("damage", damage);
        visit("shakeConfig", shakeConfig);
        visit("explosionSound", explosionSound);
    }

private:
    const Engine::Template* particleTemplate = nullptr;
    Engine::Vector3 particleOffset;  // in the object's own axes
    float explosionImpuls = 50;      // metres per second given at the centre
    float sphereCastRadius = 5;      // world units
    float damage = 100;              // health points at the centre
    const BaseShakeConfig* shakeConfig = nullptr;
    const SoundPart::SoundEventConfig* explosionSound = nullptr;

    Engine::Ref<FirePart::FlammableObject> flammableObject;
    Engine::Ref<IInGameObject> inGameObject;

    // One blast at a time, all within one call.
    static inline std::array<Engine::Collider*, OVERLAP_COLLIDERS> OverlapColliders{};
};

}  // namespace MainProject
