#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"
#include "units/teams/TeamConfig.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Shared {
class ObjectsPool;
}

namespace MainProject {

namespace UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace UnitPart

/// A trigger area on the ground (a fire, a burning pit) that changes every health inside it at a
/// steady pace, one health per frame at most, and shows an effect on each victim.
class FlameDamageZone : public Engine::Component {
public:
    static constexpr float DEFAULT_DELAY_TO_DEAL_DAMAGE = 0.5f;
    static constexpr float DEFAULT_VALUE = 10.0f;
    static constexpr float DEFAULT_HIDE_PARTICLES_DELAY = 1.5f;

    /// One held health. A health that entered through two colliders is held twice.
    struct HealthInfo {
        Engine::Ref<UnitPart::IHealth> Health;  ///< the held health; reads null once destroyed
        float Time = 0;  ///< seconds until its next change, <= the zone's delay; 0 at entry
    };

    ~FlameDamageZone() override;

    /// One change of a held health: a hurt of `value` at the zone's position.
    virtual void ChangeHealth(UnitPart::IHealth& health);

    /// The held healths, in order of entry.
    const std::vector<HealthInfo>& ListenedHealth() const { return listenedHealth; }
    /// The effect shown on a held health; null when it has none.
    Engine::SceneObject* ParticleOf(const UnitPart::IHealth* health) const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("listenedTeams", listenedTeams);
        visit("delayToDealDamage", delayToDealDamage);
        visit("value", value);
        visit("particleTemplate", particleTemplate);
        visit("hideParticlesDelay", hideParticlesDelay);
    }

protected:
    std::vector<const TeamConfig*> listenedTeams;  // only healths of these teams are held; empty: all
    float value = DEFAULT_VALUE;                   // health points per change, >= 0

private:
    using HealthRef = Engine::Ref<UnitPart::IHealth>;
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    bool IsListened(const Engine::SceneObject& object) const;
    bool IsHeld(const HealthRef& health) const;
    /// Drops every entry of the health (last first), stops listening to it and starts the removal of
    /// its effect, which follows `follow` while it fades.
    void Release(const HealthRef& health, const HealthRef& follow);
    void DropDestroyedHealths();
    void OnHealthChange(const UnitPart::HealthChangeEvent& change);
    void StartHideParticle(const ObjectRef& particle, const HealthRef& follow);
    Engine::Routine HideParticle(ObjectRef particle, HealthRef follow);
    /// Stops listening to every held health and gives every effect back at once.
    void ReleaseAll();
    static Shared::ObjectsPool* Pool();
    static void GiveBack(const ObjectRef& particle);

    std::vector<HealthInfo> listenedHealth;
    float delayToDealDamage = DEFAULT_DELAY_TO_DEAL_DAMAGE;   // seconds between two changes of one health
    const Engine::Template* particleTemplate = nullptr;       // the effect on each held health; none
    std::unordered_map<HealthRef, ObjectRef> particles;       // one effect per held health
    float hideParticlesDelay = DEFAULT_HIDE_PARTICLES_DELAY;  // seconds of following, then of waiting
    std::vector<ObjectRef> hidingParticles;                   // effects whose removal routine runs
};

}  // namespace MainProject
