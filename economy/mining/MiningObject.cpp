/*
 * Turns damage to a resource node into looks, currency and, at zero health, a death or a return.
 * Awake finds the health and collider and subscribes to health changes; Start fills the node up
 * through Restore. From then on HealthOnOnChange leads: it updates collision, punches the visual,
 * picks the damage step, pays through Reward and finally starts RestoreRoutine or DieForGood.
 * Payments, the return and the switch-off wait in routines. The virtual methods let a subclass
 * replace the step, collision and aiming rules while keeping the rewards.
 */
#include "economy/mining/MiningObject.h"

#include <algorithm>

#include "economy/flights/ItemFlyController.h"
#include "economy/flights/ItemSpawnFlyConfig.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "units/UnitTypeConfig.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

using Engine::Vector3;

TOWNHOLD_COMPONENT(MiningObject);

namespace {

/// The appear animation of a node that comes back in view: grow, bounce, turn back.
constexpr float APPEAR_GROW_TIME = 0.3f;
constexpr float APPEAR_PUNCH = 0.15f;
constexpr float APPEAR_PUNCH_TIME = 0.4f;
constexpr int APPEAR_PUNCH_VIBRATO = 4;
constexpr float APPEAR_TURN_TIME = 0.5f;
constexpr float APPEAR_TURN_DEGREES = 180.0f;
/// Mined items turn at a random point about this far from the node, metres, and land this high on the
/// unit.
constexpr float FLIGHT_SPREAD = 0.66f;
constexpr float FLIGHT_SPREAD_UP = 0.33f;
constexpr float FLIGHT_LANDING_HEIGHT = 0.66f;

void SetActive(const Engine::Ref<Engine::SceneObject>& visual, bool active) {
    if (Engine::SceneObject* object = visual.Get()) {
        object->SetActive(active);
    }
}

}  // namespace

void MiningObject::Awake() {
    if (visualRoot.IsUnset() && GetTransform().ChildCount() > 0) {
        visualRoot = &GetTransform().GetChild(0).GetObject();
    }
    health = GetComponent<UnitPart::IHealth>();
    currencyConfig = Game::GameConfig != nullptr ? Game::GameConfig->CurrencyConfig : nullptr;
    if (selfCollider.IsUnset()) {
        selfCollider = GetComponent<Engine::Collider>();
    }
    if (Engine::Collider* collider = selfCollider.Get()) {
        // Sets the state UpdateCollision later compares against: a collidable node begins solid,
        // matching the initial enableCollision, while a non-collidable one stays a trigger because
        // UpdateCollision returns early for it.
        collider->IsTrigger = !collaidable;
    }
    initialScale = GetTransform().LocalScale();
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().Subscribe(this, &MiningObject::HealthOnOnChange);
    }
}

void MiningObject::Start() {
    Restore();
}

Engine::Transform& MiningObject::VisualRoot() const {
    Engine::SceneObject* root = visualRoot.Get();
    return root != nullptr ? root->GetTransform() : GetTransform();
}

UnitPart::IHealth* MiningObject::Health() const {
    // The reference is looked up again whenever it resolves to null, so a call made before Awake
    // can still find the component. The result can be null, and callers have to check it.
    if (health.Get() == nullptr) {
        health = GetComponent<UnitPart::IHealth>();
    }
    return health.Get();
}

bool MiningObject::IsAvailable() const {
    if (!GetObject().IsActiveInHierarchy()) {
        return false;
    }
    const UnitPart::IHealth* current = Health();
    return current != nullptr && current->CurrentHealth() > 0.0f;
}

Vector3 MiningObject::GetLookPoint(Vector3) const {
    return GetTransform().Position();
}

Vector3 MiningObject::GetClosestCenter(Vector3) const {
    return GetTransform().Position();
}

void MiningObject::Shake() {
    Engine::Transform& root = VisualRoot();
    // Finishing the running punch first lets the new one start from the rest scale instead of from
    // a swing in progress.
    Engine::Tweens::Complete(root);
    Engine::Tweens::PunchScale(root, Vector3(SHAKE_PUNCH, SHAKE_PUNCH, SHAKE_PUNCH), SHAKE_DURATION,
                               SHAKE_VIBRATO, SHAKE_ELASTICITY);
}

void MiningObject::Deactivate() {
    GetObject().SetActive(false);
    OnDeactivated.Raise(this);
}

void MiningObject::Restore() {
    // The heal comes first because UpdateCollision asks IsAvailable, which needs health above 0.
    // The origin is empty, so nobody is credited with it. A change event from the heal is dropped
    // by HealthOnOnChange, since it is not a loss.
    if (UnitPart::IHealth* current = Health()) {
        UnitPart::HealthExtensions::DoHeal(current, current->MaxHealth(), InGameObjectIdProxy());
    }
    currentVisualIndex = 0;
    UpdateVisual();
    UpdateCollision();
}

void MiningObject::UpdateCollision() {
    if (!collaidable) {
        return;
    }
    const bool available = IsAvailable();
    if (available == enableCollision) {
        return;
    }
    enableCollision = available;
    if (Engine::Collider* collider = selfCollider.Get()) {
        collider->IsTrigger = !available;
    }
}

void MiningObject::UpdateVisual() {
    // Hides the other steps before showing the current one, so an object listed in both ends up
    // visible.
    for (size_t i = 0; i < stepVisuals.size(); ++i) {
        const StepVisualInfo& step = stepVisuals[i];
        if (static_cast<int>(i) == currentVisualIndex || step.Visual.IsUnset()) {
            continue;
        }
        SetActive(step.Visual, false);
        for (const Engine::Ref<Engine::SceneObject>& extra : step.AdditionalVisuals) {
            SetActive(extra, false);
        }
    }
    if (currentVisualIndex < 0 || currentVisualIndex >= static_cast<int>(stepVisuals.size())) {
        return;
    }
    const StepVisualInfo& current = stepVisuals[static_cast<size_t>(currentVisualIndex)];
    if (current.Visual.Get() == nullptr) {
        return;
    }
    SetActive(current.Visual, true);
    for (const Engine::Ref<Engine::SceneObject>& extra : current.AdditionalVisuals) {
        SetActive(extra, true);
    }
}

void MiningObject::PunchOnHit() {
    Shake();
    PlaySound(crashSoundConfig);
}

void MiningObject::HealthOnOnChange(const UnitPart::HealthChangeEvent& change) {
    if (change.CurrentHealth >= change.CurrentHealthBefore) {
        return;
    }
    UpdateCollision();
    PunchOnHit();

    // The highest step whose ceiling still covers the health; none found keeps the current one.
    for (int i = static_cast<int>(stepVisuals.size()) - 1; i >= 0; --i) {
        // Scans from the most damaged end, which needs ceilings that fall as the index grows. With
        // ceilings 100, 60 and 30, health 50 skips 30 and stops at 60, so step 1 shows; health 0
        // stops at 30, the last step.
        if (stepVisuals[static_cast<size_t>(i)].MaxHealth < change.CurrentHealth) {
            continue;
        }
        if (i != currentVisualIndex) {
            currentVisualIndex = i;
            UpdateVisual();
            PopCrackParticle(GetTransform().Position());
            PlaySound(deathSoundConfig);
        }
        break;
    }

    Reward(change);

    if (change.CurrentHealth > 0.0f) {
        return;
    }
    if (restore) {
        StartRoutine(RestoreRoutine());
        return;
    }
    DieForGood(disableOnDie);
}

void MiningObject::PopCrackParticle(Vector3 position) const {
    if (crackParticle == nullptr) {
        return;
    }
    if (InGameContext::Current != nullptr && InGameContext::Current->ParticlesPool != nullptr) {
        InGameContext::Current->ParticlesPool->Pop(crackParticle, position, Engine::Quaternion::Identity(),
                                                   true);
    }
}

void MiningObject::Reward(const UnitPart::HealthChangeEvent& change) {
    const IInGameObject* origin = change.ChangeOrigin.Value();
    UnitPart::IUnit* unit =
        origin != nullptr ? origin->sceneObject().GetComponent<UnitPart::IUnit>() : nullptr;
    // Only hits whose origin resolves to a player unit count. Damage from others is not gathered
    // either, so it never brings a later payout closer.
    if (unit == nullptr || !unit->IsPlayer()) {
        return;
    }
    for (MineItemOptions& rule : mineItems) {
        rule.CurrentDamage += change.ChangeValue;
        // One batch per hit; whatever is left carries over to the next hit.
        if (rule.DamageToItem <= 0 || rule.CurrentDamage < static_cast<float>(rule.DamageToItem)) {
            continue;
        }
        rule.CurrentDamage -= static_cast<float>(rule.DamageToItem);
        // The upper bound of the integer Range is exclusive, hence the + 1: a Count of (1, 3)
        // gives 1, 2 or 3. A reversed pair skips the draw and uses x.
        const int count = rule.Count.y >= rule.Count.x ? Engine::Random::Range(rule.Count.x, rule.Count.y + 1)
                                                       : rule.Count.x;
        if (count > 0) {
            SpawnFlyItems(rule.CurrencyType, unit->transform(), count);
        }
    }
}

void MiningObject::DieForGood(bool shrink) {
    PlaySound(deathSoundConfig);
    SetEnabled(false);
    // With shrink set, WaitAndDeactivate switches the object off later; without it the object
    // stays in the scene, only with this component disabled. OnDisabled is raised in both cases,
    // ahead of any switch-off.
    if (shrink) {
        StartRoutine(WaitAndDeactivate());
    }
    OnDisabled.Raise(this);
}

void MiningObject::PlaySound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

void MiningObject::SpawnFlyItems(MainProject::CurrencyType currency, Engine::Transform& to, int count) {
    const Engine::Transform& from = GetTransform();
    const Vector3 start = from.Position() + from.Up();
    // Points from the unit to the node, so adding it to the turning point pushes items toward the
    // far side of the node.
    const Vector3 toNode = from.Position() - to.Position();
    const float distance = toNode.Magnitude();
    const Vector3 direction = distance <= 1e-5f ? Vector3::Zero() : toNode / distance;
    const Vector3 euler = from.EulerAngles();
    ItemSpawnFlyConfig::FlyOptions options;
    options.VisualTemplate =
        currencyConfig != nullptr ? currencyConfig->GetCurrencyVisualTemplate(currency) : nullptr;
    options.Transform3 = &to.GetObject();
    options.Offset3 = Vector3(0.0f, FLIGHT_LANDING_HEIGHT, 0.0f);
    options.Rotation1 = euler;
    ItemFlyController* flights =
        InGameContext::Current != nullptr ? InGameContext::Current->ItemFlyController() : nullptr;
    // One flight and one payment per item: a count of 3 starts three WaitAndAddCurrency routines
    // of 1 currency each, and they pay even when there is no flight controller.
    for (int i = 0; i < count; ++i) {
        const Vector3 spread = Engine::Random::InsideUnitSphere();
        const Vector3 spin(Engine::Random::Range(180.0f, 360.0f), Engine::Random::Range(180.0f, 360.0f),
                           Engine::Random::Range(180.0f, 360.0f));
        // The factor also sets the payment delay: 0.85 pays after 0.425 s and 1.15 after 0.575 s,
        // so a batch trickles in instead of landing at once.
        const float timeScale = Engine::Random::Range(0.85f, 1.15f);
        options.Offset1 = start;
        options.Offset2 =
            start + Vector3::Up() * yOffset + direction * FLIGHT_SPREAD +
            Vector3(spread.x * FLIGHT_SPREAD, spread.y * FLIGHT_SPREAD_UP, spread.z * FLIGHT_SPREAD);
        options.Rotation2 = euler + spin;
        options.TimeScale = timeScale;
        if (flights != nullptr) {
            flights->SpawnFly(options);
        }
        // Paid halfway through the flight, whether or not the item is still in the air.
        StartRoutine(WaitAndAddCurrency(currency, timeScale * 0.5f));
    }
}

Engine::Routine MiningObject::WaitAndAddCurrency(MainProject::CurrencyType currency, float delay) {
    co_await Engine::WaitSeconds{delay};
    if (Game::CurrencyController != nullptr) {
        Game::CurrencyController->AddCurrency(currency, 1, MoneyChangeReason::NoN);
    }
    PlaySound(itemPickConfig);
}

Engine::Routine MiningObject::RestoreRoutine() {
    co_await Engine::WaitSeconds{restoreDelay};
    // A node allowed to return in view plays the appear animation. Otherwise it waits, testing
    // every half second, until its position is no longer visible, and then comes back without one.
    if (!restoreOutOfCamera) {
        Restore();
        VisualRestore();
        co_return;
    }
    while (Helpers::VisibleTargetHelper::IsPositionVisible(Engine::Camera::Main(), GetTransform().Position(),
                                                           visibleOffset)) {
        co_await Engine::WaitSeconds{RESTORE_CHECK_INTERVAL};
    }
    Restore();
}

void MiningObject::VisualRestore() {
    Engine::Transform& root = VisualRoot();
    Engine::Tweens::Complete(root);
    root.SetLocalScale(Vector3::Zero());
    // Read after Complete and before the turn, so this is the rest rotation that the last tween
    // returns to.
    const Engine::Quaternion rotation = root.LocalRotation();
    root.SetLocalRotation(rotation * Engine::Quaternion::AngleAxis(APPEAR_TURN_DEGREES, Vector3::Up()));
    // The sequence grows for 0.3 s and then bounces for 0.4 s. The turn is started outside it and
    // runs alongside, ending at 0.5 s, during the bounce.
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::Scale(root, initialScale, APPEAR_GROW_TIME))
        .Append(Engine::Tweens::PunchScale(root, Vector3(APPEAR_PUNCH, APPEAR_PUNCH, APPEAR_PUNCH),
                                           APPEAR_PUNCH_TIME, APPEAR_PUNCH_VIBRATO, 1.0f));
    Engine::Tweens::LocalRotate(root, rotation.EulerAngles(), APPEAR_TURN_TIME);
}

Engine::Routine MiningObject::WaitAndDeactivate() {
    Engine::Transform& root = VisualRoot();
    // The killing hit has just started a punch on this same scale; it must end before the shrink,
    // or both would write the scale.
    Engine::Tweens::Kill(root);
    const Engine::TweenHandle shrink = Engine::Tweens::Scale(root, Vector3::Zero(), dieTime);
    if (dieCurve.KeyCount() > 0) {
        shrink.SetEase(dieCurve);
    }
    // The switch-off waits this fixed time, not dieTime, so a dieTime above 1 s would be cut
    // short; the default 0.7 s leaves 0.3 s to spare.
    co_await Engine::WaitSeconds{DEACTIVATE_DELAY};
    Deactivate();
}

}  // namespace MainProject
