/*
 * Grows, shrinks and colours a ring with tweens, driven by a unit's battle and health events. A
 * battle's start leads to Show, its end starts a wait that leads to Hide, and a health at zero
 * goes straight to Deactivate. currentScale ties these together: it takes its new value when a
 * tween begins, not when it ends, so it already reads 0 while the ring is still visibly shrinking.
 */
#include "units/hazards/AttackCircle.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/IHealth.h"
#include "units/weapons/IWeapon.h"
#include "units/weapons/owner/FightBattleUnitController.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {
namespace {

// Reaches closer than this count as the one already shown.
constexpr float SAME_RANGE = 0.001f;

}  // namespace

TOWNHOLD_COMPONENT(AttackCircle);

void AttackCircle::Awake() {
    Engine::Transform& own = GetTransform();
    // The local position and the three lookups through the parents have to come before
    // SetParent(nullptr), after which there is no parent to measure from or search.
    offset = own.LocalPosition();
    parent = own.Parent() != nullptr ? &own.Parent()->GetObject() : nullptr;
    weaponController = GetComponentInParent<WeaponPart::IWeaponController>(true);
    fightController = GetComponentInParent<WeaponPart::FightBattleUnitController>(true);
    health = GetComponentInParent<UnitPart::IHealth>(true);
    listening = weaponController && fightController && health;
    if (!listening) {
        // Without its unit's parts the ring never shows; it stays where it is, switched off.
        Deactivate();
        return;
    }
    fightController->OnBattleStateChanged.Subscribe(this, &AttackCircle::OnBattleStateChanged);
    own.SetParent(nullptr, true);
    Deactivate();
    health->OnChange().Subscribe(this, &AttackCircle::OnHealthChange);
}

void AttackCircle::Update() {
    if (parent) {
        // The offset is added along world axes. For a unit at (10, 0, 5) and an offset of (0, 0.1,
        // 0) the ring sits at (10, 0.1, 5) whichever way the unit faces.
        GetTransform().SetPosition(parent->GetTransform().Position() + offset);
    }
}

void AttackCircle::OnDestroy() {
    if (fightController) {
        fightController->OnBattleStateChanged.UnsubscribeAll(this);
    }
    if (health) {
        health->OnChange().UnsubscribeAll(this);
    }
}

void AttackCircle::Show(float range) {
    // A hidden ring has a currentScale of 0, so a range of 0, as given for a unit without an
    // active weapon, returns here and does not switch it on.
    if (std::fabs(currentScale - range) < SAME_RANGE) {
        return;
    }
    currentScale = range;
    Engine::Transform* scaled = TargetTransform();
    // Only a ring that was off starts from zero. One caught while shrinking grows on from its
    // present size.
    if (scaled != nullptr && !GetObject().IsActiveSelf()) {
        scaled->SetLocalScale(Engine::Vector3::Zero());
    }
    GetObject().SetActive(true);
    if (scaled != nullptr) {
        // A shrink left running would fight the growth and switch the ring off when it finished.
        Engine::Tweens::Kill(*scaled);
        // A range of 5 tweens to a scale of 10, the diameter.
        const Engine::TweenHandle grow = Engine::Tweens::Scale(*scaled, 2 * range, scaleTime);
        // A curve without keys would hold the ring at zero; the default easing stands in.
        if (scaleCurve.KeyCount() > 0) {
            grow.SetEase(scaleCurve);
        }
    }
    if (Engine::SpriteRenderer* picture = sprite.Get()) {
        // A fade toward the hidden colour still running would fight this one.
        Engine::Tweens::Kill(picture);
        Engine::Tweens::To([picture] { return picture->Color; },
                           [picture](Engine::Color color) { picture->Color = color; }, activeColor, scaleTime,
                           picture);
    }
}

void AttackCircle::Hide() {
    StopHideRoutine();
    if (currentScale == 0) {
        return;
    }
    // Cleared before the shrink starts, so a Show with the same range during it is not taken for a
    // reach already shown.
    currentScale = 0;
    Engine::Transform* scaled = TargetTransform();
    // With nothing to scale there is no tween whose end could switch the ring off, so it happens
    // now.
    if (scaled == nullptr) {
        Deactivate();
        return;
    }
    Engine::Tweens::Kill(*scaled);
    Engine::Tweens::Scale(*scaled, 0.0f, scaleTime)
        .SetEase(Engine::Ease::Flash)
        .OnComplete([self = Engine::Ref<AttackCircle>(this)] {
            // The tween can outlive the ring, so the callback checks its reference before using
            // it.
            if (self) {
                self->Deactivate();
            }
        });
    if (Engine::SpriteRenderer* picture = sprite.Get()) {
        Engine::Tweens::Kill(picture);
        Engine::Tweens::To([picture] { return picture->Color; },
                           [picture](Engine::Color color) { picture->Color = color; }, inactiveColor,
                           scaleTime, picture);
    }
}

void AttackCircle::Deactivate() {
    StopHideRoutine();
    currentScale = 0;
    if (Engine::SpriteRenderer* picture = sprite.Get()) {
        // A colour fade still running would paint over the colour set here.
        Engine::Tweens::Kill(picture);
        picture->Color = inactiveColor;
    }
    GetObject().SetActive(false);
}

void AttackCircle::StopHideRoutine() {
    if (hideRoutine.IsRunning()) {
        StopRoutine(hideRoutine);
    }
    hideRoutine = Engine::RoutineHandle();
}

void AttackCircle::OnBattleStateChanged(bool onBattle) {
    if (onBattle) {
        // A battle that resumes within the delay cancels the pending hide. If the reach is
        // unchanged, Show then does nothing and the ring simply stays.
        StopHideRoutine();
        const WeaponPart::IWeapon* weapon = weaponController ? weaponController->ActiveWeapon() : nullptr;
        Show(weapon != nullptr ? weapon->TargetingRange() : 0.0f);
        return;
    }
    // A second end of battle during the wait does not restart it, and a ring already hidden or
    // inactive starts none.
    if (currentScale != 0 && !hideRoutine.IsRunning() && GetObject().IsActiveInHierarchy()) {
        hideRoutine = StartRoutine(HideAfterDelay());
    }
}

void AttackCircle::OnHealthChange(const UnitPart::HealthChangeEvent& change) {
    // Death skips both the delay and the shrink.
    if (change.CurrentHealth <= 0) {
        Deactivate();
    }
}

Engine::Routine AttackCircle::HideAfterDelay() {
    // With the default values the ring starts to shrink 2 seconds after the battle ends and is
    // gone after 2.5.
    co_await Engine::WaitSeconds{autoDisabledDelay};
    Hide();
}

Engine::Transform* AttackCircle::TargetTransform() const {
    Engine::SceneObject* scaled = target.Get();
    return scaled != nullptr ? &scaled->GetTransform() : nullptr;
}

}  // namespace MainProject
