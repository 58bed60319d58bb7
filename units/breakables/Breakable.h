#pragma once

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace MainProject {

/// A prop (fence, bench, crate, lamp post) that breaks when something hits it hard enough: it judges
/// each collision by the relative speed and the masses involved, and on breaking leaves a pre-broken
/// copy of itself, an effect and a sound, tells its listeners and goes back to the object pool.
class Breakable : public Engine::Component {
public:
    static constexpr float DEFAULT_MASS = 10.0f;
    static constexpr float DEFAULT_IMPULS_TO_BREAK = 5.0f;

    /// Raised once per break, after the copy, the effect and the sound, before the prop leaves.
    Engine::Event<> OnBreak;

    bool IsBreaked() const { return isBreaked; }
    /// Kilograms the collisions are judged with: the body's mass when the prop has one, else authored.
    float Mass() const { return mass; }

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("breakedObjectTemplate", breakedObjectTemplate);
        visit("mass", mass);
        visit("impulsToBreak", impulsToBreak);
        visit("particleTemplate", particleTemplate);
        visit("particleOffset", particleOffset);
        visit("breakSound", breakSound);
    }

private:
    static constexpr float maxOtherMassFactorStatic = 5.0f;    // a wall or the ground counts as this × mass
    static constexpr float maxOtherMassFactorDynamic = 10.0f;  // a body counts as at most this × mass
    static constexpr float ragdollForceFactor = 5.0f;          // ragdolls hit this much harder

    void Break(const Engine::Collision& collision);

    const Engine::Template* breakedObjectTemplate = nullptr;  // the pre-broken copy; none
    float mass = DEFAULT_MASS;                                // kilograms, > 0
    float impulsToBreak = DEFAULT_IMPULS_TO_BREAK;            // a hit above this breaks the prop
    const Engine::Template* particleTemplate = nullptr;       // the break effect; none
    Engine::Vector3 particleOffset;                           // from the prop, in its own axes, units
    const SoundPart::SoundEventConfig* breakSound = nullptr;  // played in the world; none
    bool isBreaked = false;
};

}  // namespace MainProject
