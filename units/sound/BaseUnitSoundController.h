#pragma once

#include "frame/ids/ISceneObject.h"
#include "frame/sound/ISoundBody.h"
#include "frame/sound/receivers/ISoundEventReceiverOvner.h"
#include "frame/units/UnitEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace SoundPart {
class SoundEventConfig;
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject::UnitPart {

class IHealth;
class IUnit;
class IUnitMoveController;
struct HealthChangeEvent;

/// A unit's own sounds (hit, landing, death, bumps) and the owner of the unit's sound receiver, through
/// which its weapons and emotions play theirs.
class BaseUnitSoundController : public Engine::Component,
                                public virtual ISoundBody,
                                public virtual SoundPart::ISoundEventReceiverOvner {
public:
    /// A touch-down this long after leaving the ground sounds; shorter hops are silent. Game seconds.
    static constexpr float MIN_FLY_TIME = 0.5f;
    /// Slower bumps make no sound, metres per second.
    static constexpr float MIN_COLLISION_SPEED = 1.0f;

    /// The set receiver, or one taken or added on this object; asked before the wake it is made then.
    SoundPart::SoundEventReceiver* SoundEventReceiver() const override;
    /// The level's body type of units; null without a level.
    const SoundBodyTypeConfig* SoundBodyType() const override;

    Engine::SceneObject& sceneObject() const override { return GetObject(); }
    Engine::Transform& transform() const override { return GetTransform(); }

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("receiver", receiver);
        visit("deathSound", deathSound);
        visit("hitSound", hitSound);
        visit("groundingSound", groundingSound);
    }

private:
    void EnsureReceiver();
    void OnUnitDead(const UnitIdProxy& unit, const InGameObjectIdProxy& killer);
    void OnHealthChange(const HealthChangeEvent& change);
    void OnGroundChange(bool onGround);

    Engine::Ref<SoundPart::SoundEventReceiver> receiver;
    const SoundPart::SoundEventConfig* deathSound = nullptr;
    const SoundPart::SoundEventConfig* hitSound = nullptr;
    const SoundPart::SoundEventConfig* groundingSound = nullptr;
    float flyStartTime = 0.0f;  // game time the unit left the ground
    Engine::Ref<IUnit> unit;
    Engine::Ref<IHealth> health;
    Engine::Ref<IUnitMoveController> moveController;  // heard only when there is a landing sound
};

}  // namespace MainProject::UnitPart
