/*
 * Keeps a fence's look and collider in step with its health. Awake finds the health component,
 * heals it to full and snaps to the matching look; Start subscribes to health changes and
 * refreshes once more. After that a real change runs OnHealthChange, which switches the collider,
 * moves to the look for the new health fraction and, on a loss with a known origin, punches the
 * visual anchor. lastVisualId remembers the look on display, so changes within one health band do
 * not restart the transition.
 */
#include "economy/structures/FenceBase.h"

#include <cmath>
#include <limits>

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/teams/TeamConfig.h"

namespace MainProject {

using Engine::Vector3;

TOWNHOLD_COMPONENT(FenceBase);

// Effects and punches both go through here, so leaving the anchor unset moves both to the fence's
// own transform.
Engine::Transform& FenceBase::VisualAnchor() const {
    Engine::SceneObject* anchor = visualAnchor.Get();
    return anchor != nullptr ? anchor->GetTransform() : GetTransform();
}

void FenceBase::Awake() {
    health = GetComponent<UnitPart::IHealth>();
    // A collider assigned beforehand wins; the lookup on the own object is only the fallback.
    if (selfCollider.IsUnset()) {
        selfCollider = GetComponent<Engine::Collider>();
    }
    // Every fence starts whole; a saved health is set over this when the structure loads.
    if (UnitPart::IHealth* current = health.Get()) {
        UnitPart::HealthExtensions::DoHeal(current, current->MaxHealth(), InGameObjectIdProxy());
    }
    UpdateVisual(true, false);
}

void FenceBase::Start() {
    // Health set between Awake and this point did not reach OnHealthChange, as nothing was
    // subscribed yet; the two refreshes below catch up with it.
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().Subscribe(this, &FenceBase::OnHealthChange);
    }
    UpdateVisual(true, false);
    UpdateCollider();
}

void FenceBase::OnDestroy() {
    // Removes the subscription made in Start, so the health component does not call into a
    // destroyed fence.
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().UnsubscribeAll(this);
    }
}

void FenceBase::Update() {
    ApplyTestKeys();
}

void FenceBase::ApplyTestKeys() {
    const bool damage = Engine::Input::GetKeyDown(Engine::KeyCode::Space);
    const bool heal = Engine::Input::GetKeyDown(Engine::KeyCode::B);
    UnitPart::IHealth* current = health.Get();
    // Leaves before the origin lookup, which is needed only in a frame where one of the keys went
    // down.
    if ((!damage && !heal) || current == nullptr) {
        return;
    }
    // The unit on `target` stands as the origin; an unset target, or one without a unit, gives none.
    const Engine::SceneObject* unitObject = target.Get();
    const IInGameObject* unit = unitObject != nullptr ? unitObject->GetComponent<IInGameObject>() : nullptr;
    const InGameObjectIdProxy origin = unit != nullptr ? unit->CurrentObjectProxy() : InGameObjectIdProxy();
    if (damage) {
        UnitPart::HealthExtensions::DoDamage(current, TEST_KEY_HEALTH, origin);
    }
    if (heal) {
        UnitPart::HealthExtensions::DoHeal(current, TEST_KEY_HEALTH, origin);
    }
}

void FenceBase::UpdateCollider() {
    const UnitPart::IHealth* current = health.Get();
    if (Engine::Collider* collider = selfCollider.Get(); collider != nullptr && current != nullptr) {
        // The collider goes off at zero health and comes back on as soon as healing lifts it above
        // zero.
        collider->SetEnabled(current->CurrentHealth() > 0.0f);
    }
}

void FenceBase::OnHealthChange(const UnitPart::HealthChangeEvent& change) {
    // The smallest positive float is the limit, so only a difference of exactly zero is dropped
    // and the tiniest real change still counts.
    if (std::abs(change.CurrentHealth - change.CurrentHealthBefore) <
        std::numeric_limits<float>::denorm_min()) {
        return;
    }
    UpdateCollider();
    // A change of type Set snaps to the new look without tweens, effects or sound; damage and
    // healing play the transition.
    UpdateVisual(change.Type == UnitPart::HealthChangeEventType::Set,
                 change.Type == UnitPart::HealthChangeEventType::Damage);
    // Judged by the values and not by the change type, so any loss punches as long as its origin
    // still resolves to an object.
    if (change.CurrentHealth < change.CurrentHealthBefore) {
        if (const IInGameObject* attacker = change.ChangeOrigin.Value()) {
            Punch(attacker->transform());
        }
    }
}

void FenceBase::UpdateVisual(bool force, bool underBreak) {
    const UnitPart::IHealth* current = health.Get();
    if (current == nullptr) {
        return;
    }
    // A maximum of zero counts as an empty bar, which avoids dividing by zero.
    const float fraction =
        current->MaxHealth() > 0.0f ? current->CurrentHealth() / current->MaxHealth() : 0.0f;
    int id = -1;
    // Searched from the end, so the last entry whose threshold is not below the fraction wins; the
    // list has to run from high to low. With thresholds 1.0, 0.5 and 0.25, a fraction of 0.4 fails
    // 0.25, matches 0.5 and gives index 1.
    for (int i = static_cast<int>(healthInfos.size()) - 1; i >= 0; --i) {
        if (healthInfos[static_cast<size_t>(i)].FromPercent >= fraction) {
            id = i;
            break;
        }
    }
    // No entry matches when the list is empty or the fraction lies above every threshold; the
    // present look then stays.
    if (id < 0 || id == lastVisualId) {
        return;
    }

    // The snap goes through all looks, not just the old and new ones, because at the first call
    // any of them may be active in the scene.
    if (force) {
        for (size_t i = 0; i < healthInfos.size(); ++i) {
            Engine::SceneObject* visual = healthInfos[i].Visual.Get();
            if (visual == nullptr) {
                continue;
            }
            // A grow or shrink still running would leave the look half-sized or switch it off later.
            Engine::Tweens::Kill(visual->GetTransform());
            const bool shown = static_cast<int>(i) == id;
            if (shown) {
                visual->GetTransform().SetLocalScale(Vector3::One());
            }
            visual->SetActive(shown);
        }
        lastVisualId = id;
        return;
    }

    if (Engine::SceneObject* shown = healthInfos[static_cast<size_t>(id)].Visual.Get()) {
        Engine::Transform& look = shown->GetTransform();
        // If health returns to a look that is still shrinking, that shrink must stop here, or its
        // completion would switch the look off again.
        Engine::Tweens::Kill(look);
        // Scaled to zero before activation, so the look does not flash at full size before it
        // grows.
        look.SetLocalScale(Vector3::Zero());
        shown->SetActive(true);
        Engine::Tweens::Scale(look, Vector3::One(), GROW_TIME);
    }
    // A negative index means no look was shown before, so there is nothing to shrink away.
    if (lastVisualId >= 0 && lastVisualId < static_cast<int>(healthInfos.size())) {
        // The callback keeps the reference and resolves it again when the shrink ends, since the
        // object may be gone by then.
        const Engine::Ref<Engine::SceneObject> hidden = healthInfos[static_cast<size_t>(lastVisualId)].Visual;
        if (Engine::SceneObject* old = hidden.Get()) {
            Engine::Tweens::Kill(old->GetTransform());
            Engine::Tweens::Scale(old->GetTransform(), Vector3::Zero(), SHRINK_TIME).OnComplete([hidden] {
                if (Engine::SceneObject* object = hidden.Get()) {
                    object->SetActive(false);
                }
            });
        }
    }
    // Updated only after the old look was read from it above.
    lastVisualId = id;
    if (changeEffect != nullptr) {
        PopEffect(breakEffect);
        if (!underBreak) {
            PopEffect(buildEffect);
        }
    }
    if (changeSoundConfig != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(changeSoundConfig);
    }
}

void FenceBase::PopEffect(const Engine::Template* effect) const {
    if (effect == nullptr) {
        return;
    }
    InGameContext::LevelParticlesPool().Pop(effect, &VisualAnchor(), true);
}

void FenceBase::Punch(const Engine::Transform& attacker) {
    Engine::Transform& anchor = VisualAnchor();
    // Side-on counts as a hit from the front.
    const bool behind =
        Vector3::Dot(attacker.Position() - GetTransform().Position(), GetTransform().Forward()) < 0.0f;
    // The sign makes the fence tip the opposite way for a hit from behind. With forward (0, 0, 1)
    // and an attacker 2 units behind, the dot product is -2 and the angle is negative.
    const float angle = behind ? -punchRotationAngle : punchRotationAngle;
    const float half = punchTime;
    Engine::Transform* punched = &anchor;

    // Has to come before both tweens start, as it would stop them too. Ending an unfinished punch
    // and resetting the pose keeps quick hits from adding up.
    Engine::Tweens::Kill(anchor);
    anchor.SetLocalScale(Vector3::One());
    // Going out takes punchTime and coming back takes it again, so the whole punch lasts twice
    // that; the turn below runs alongside with the same timing.
    Engine::Tweens::Scale(anchor, punchScale, half).OnComplete([punched, half] {
        Engine::Tweens::Scale(*punched, Vector3::One(), half);
    });
    anchor.SetLocalRotation(Engine::Quaternion::Identity());
    Engine::Tweens::LocalRotate(anchor, Vector3(angle, 0.0f, 0.0f), half).OnComplete([punched, half] {
        Engine::Tweens::LocalRotate(*punched, Vector3::Zero(), half);
    });
}

}  // namespace MainProject
