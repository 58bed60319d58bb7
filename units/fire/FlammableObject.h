#pragma once

#include <memory>

#include "frame/objects/InGameObjectBase.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/FieldRange.h"
#include "platform/data/Template.h"
#include "platform/physics/Physics.h"
#include "platform/physics/layers/LayerMask.h"
#include "units/fire/FlameState.h"
#include "units/fire/FlammableRenderers.h"
#include "units/fire/IFlammable.h"
#include "units/fire/IHeater.h"
#include "units/teams/TeamConfig.h"

namespace SoundPart {
class SoundEventReceiver;
}

namespace MainProject::FirePart {

class FlammableController;

/// Anything that heats up and burns: a crate, a car, a house. Its heat decides its flame state, its
/// effect and fire sound, and a scorch of its materials that stays while it is enabled. Burning, it
/// heats everything flammable around it (itself included) and hurts the healths within its damage
/// range; extinguishers cool it through `SetHeatLevel`.
///
///     {"type": "FlammableObject", "heatLevel": 0, "maxHeatLevel": 100, "damage": 10,
///      "onFireFxTemplate": "effects/fire/Flames", "onFireFxOffset": [0, 0.5, 0]}
class FlammableObject : public InGameObjectBase, public IFlammable, public IHeater {
public:
    /// Priority of the fire sound's player (0 most important .. 256 least).
    static constexpr int SOUND_PRIORITY = 150;
    /// Colliders looked at per burn tick; those beyond are not hurt.
    static constexpr int DAMAGE_COLLIDERS = 16;
    /// The fire sound plays at a random volume scale in this range.
    static constexpr float MIN_FIRE_VOLUME = 0.5f;
    static constexpr float MAX_FIRE_VOLUME = 1.0f;
    /// Smaller scorch steps are not worth touching the materials for.
    static constexpr float FACTOR_STEP = 0.02f;

    const TeamConfig* Team() const override { return team; }
    void SetTeam(const TeamConfig* value) override { team = value; }

    float HeatLevel() const override { return heatLevel; }
    /// Clamped to 0..`maxHeatLevel`; a real change updates the flame state and the scorch.
    void SetHeatLevel(float value) override;
    float MaxHeatLevel() const override { return maxHeatLevel; }
    FirePart::FlameState FlameState() const override { return flameState; }
    /// Exactly while on fire.
    bool IsHeating() const override { return flameState == FirePart::FlameState::OnFire; }
    float HeaterRange() const override { return heaterRange; }
    float HeaterPerSecond() const override { return heaterPerSecond; }

    /// The scorch of the renderers; null with `colorizeRenderers` off (or before the wake).
    const FlammableRenderers* Renderers() const { return flammableRenderers.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        InGameObjectBase::VisitFields(visit);
        visit("heatLevel", heatLevel, Engine::FieldRange::AtLeast(0));
        visit("maxHeatLevel", maxHeatLevel, Engine::FieldRange::Above(0));
        visit("hotStartHeatLevel", hotStartHeatLevel, Engine::FieldRange::AtLeast(0));
        visit("fireStartHeatLevel", fireStartHeatLevel, Engine::FieldRange::AtLeast(0));
        visit("fireStopMinLevel", fireStopMinLevel, Engine::FieldRange::AtLeast(0));
        visit("heaterRange", heaterRange, Engine::FieldRange::AtLeast(0));
        visit("heaterPerSecond", heaterPerSecond, Engine::FieldRange::AtLeast(0));
        visit("damageRange", damageRange, Engine::FieldRange::AtLeast(0));
        visit("damageDelay", damageDelay, Engine::FieldRange::Above(0));
        visit("damage", damage);
        visit("selfDamage", selfDamage);
        visit("damageLayerMask", damageLayerMask);
        visit("colorizeRenderers", colorizeRenderers);
        visit("hotFxTemplate", hotFxTemplate);
        visit("hotFxOffset", hotFxOffset);
        visit("onFireFxTemplate", onFireFxTemplate);
        visit("onFireFxOffset", onFireFxOffset);
        visit("onFireEndFxTemplate", onFireEndFxTemplate);
        visit("onFireEndFxOffset", onFireEndFxOffset);
        visit("fireSound", fireSound);
        visit("Team", team);
    }

private:
    /// Follows the heat, with the hysteresis between catching fire and going out.
    void UpdateFlameState(bool applyVisuals);
    /// Lets the current effect play out, starts the one of the new state, the end puff and the sound.
    void ApplyVisuals(FirePart::FlameState oldState, FirePart::FlameState newState);
    /// The scorch follows the heat up, never down.
    void UpdateRenderers();
    Engine::Routine BurnDamageRoutine();

    float heatLevel = 0;            // 0..maxHeatLevel
    float maxHeatLevel = 100;       // > hotStartHeatLevel
    float hotStartHeatLevel = 20;   // hot above this
    float fireStartHeatLevel = 50;  // on fire from this on
    float fireStopMinLevel = 5;     // a fire burns on while the heat is above this
    float heaterRange = 3;          // world units
    float heaterPerSecond = 1;      // heat per game second given to each flammable in range
    float damageRange = 1;          // world units
    float damageDelay = 1;          // game seconds between two burn ticks
    float damage = 10;              // health points per collider in range per tick
    float selfDamage = 0;           // health points to the own health per tick
    Engine::LayerMask damageLayerMask{Engine::Physics::ALL_LAYERS};
    bool colorizeRenderers = true;
    const Engine::Template* hotFxTemplate = nullptr;
    Engine::Vector3 hotFxOffset;  // local
    const Engine::Template* onFireFxTemplate = nullptr;
    Engine::Vector3 onFireFxOffset;  // local
    const Engine::Template* onFireEndFxTemplate = nullptr;
    Engine::Vector3 onFireEndFxOffset;  // local to the object, the effect itself is placed in the world
    const SoundPart::SoundEventConfig* fireSound = nullptr;
    const TeamConfig* team = nullptr;

    FirePart::FlameState flameState = FirePart::FlameState::Non;
    Engine::Ref<Engine::SceneObject> currentParticle;
    std::unique_ptr<FlammableRenderers> flammableRenderers;
    Engine::Ref<SoundPart::SoundEventReceiver> soundEventReceiver;
    Engine::Ref<FlammableController> registry;  // where this one registered while enabled
    Engine::RoutineHandle burnDamage;
};

}  // namespace MainProject::FirePart
