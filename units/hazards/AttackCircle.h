#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class SceneObject;
class SpriteRenderer;
}  // namespace Engine

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject::WeaponPart {
class FightBattleUnitController;
class IWeaponController;
}  // namespace MainProject::WeaponPart

namespace MainProject {

/// The ground ring under a fighting unit. It grows to the reach of the unit's active weapon when a
/// battle starts and shrinks away a while after it ends. It sits on a child of the unit but detaches
/// when it wakes, so it follows the unit's position without turning with it.
class AttackCircle : public Engine::Component {
public:
    static constexpr float DEFAULT_SCALE_TIME = 0.5f;
    static constexpr float DEFAULT_AUTO_DISABLED_DELAY = 2.0f;

    /// Grows to a diameter of twice `range` (units); nothing when that reach is already shown.
    void Show(float range);
    /// Shrinks away and switches off at the end; nothing when hidden.
    void Hide();
    /// Hidden at once: switched off with the inactive colour.
    void Deactivate();
    /// Forgets the pending wait-then-hide, if any.
    void StopHideRoutine();

    /// The weapon reach shown, units; 0 while hidden.
    float CurrentScale() const { return currentScale; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("target", target);
        visit("sprite", sprite);
        visit("scaleCurve", scaleCurve);
        visit("scaleTime", scaleTime);
        visit("activeColor", activeColor);
        visit("inactiveColor", inactiveColor);
        visit("autoDisabledDelay", autoDisabledDelay);
    }

private:
    void OnBattleStateChanged(bool onBattle);
    void OnHealthChange(const UnitPart::HealthChangeEvent& change);
    Engine::Routine HideAfterDelay();
    Engine::Transform* TargetTransform() const;

    Engine::Ref<Engine::SceneObject> parent;  // the unit the ring stood under when it woke
    Engine::Vector3 offset;                   // world-axis offset from the parent, units
    Engine::Ref<Engine::SceneObject> target;  // the part that is scaled
    Engine::Ref<Engine::SpriteRenderer> sprite;
    Engine::Ref<WeaponPart::IWeaponController> weaponController;
    Engine::AnimationCurve scaleCurve;     // easing of the growth over 0..1
    float scaleTime = DEFAULT_SCALE_TIME;  // seconds of growing and of shrinking
    float currentScale = 0;                // units of reach shown; 0 when hidden
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color inactiveColor = Engine::Color::White();
    float autoDisabledDelay = DEFAULT_AUTO_DISABLED_DELAY;  // game seconds from a battle's end to shrinking
    Engine::Ref<WeaponPart::FightBattleUnitController> fightController;
    Engine::Ref<UnitPart::IHealth> health;
    Engine::RoutineHandle hideRoutine;
    bool listening = false;  // the unit had all three parts when the ring woke
};

}  // namespace MainProject
