/*
 * Sells the repair of a structure in small batches to the unit standing in the zone. Activate
 * binds the structure and its health and shows the price; Update then turns money into healing on
 * each due tick, and the health's change event refreshes the price. At full health the zone marks
 * itself completed. Healing can call back into the zone and unbind it, so Update works from local
 * copies after that point.
 */
#include "economy/repair/FixableZone.h"

#include <algorithm>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/building/BuildableInfo.h"
#include "economy/structures/FixableObjectBase.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FixableZone);

int FixableZone::RepairPrice(float currentHealth, float maxHealth, int fullHealCurrency) {
    // In float32 throughout, as the price has always been shown: 60 % of 20 prices 7, not 8.
    const float fraction = maxHealth > 0.0f ? currentHealth / maxHealth : 1.0f;
    if (fraction >= 1.0f) {
        return 0;
    }
    const float missing = (1.0f - fraction) * static_cast<float>(fullHealCurrency);
    // The cast truncates: at 60 % of 20 the product is 7.9999995, which gives 7. The lower bound
    // keeps slight damage from being free: at 99 % of 20 the product is about 0.2, which prices 1.
    return std::max(1, static_cast<int>(missing));
}

void FixableZone::Activate(FixableObjectBase& structure, const Engine::Transform* target) {
    Engine::Transform& self = GetTransform();
    // A shrink left from Deactivate would fight the growth over the same scale.
    Engine::Tweens::Kill(self);
    self.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(self, 1.0f, hideDelay).SetEase(hideCurve);

    currencyTarget = target != nullptr ? &target->GetObject() : nullptr;
    playerCurrency = Game::CurrencyController.get();
    // Comes before the new binding: it drops the subscription to the previous health and clears
    // both references.
    Unbind();
    fixableZone = &structure;
    health = structure.Health();
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().Subscribe(this, &FixableZone::RefreshPrice);
    }
    // A zone reused from the pool starts a new repair.
    IsCompleted = false;
    payment.Restart();

    if (BuildableCurrencyBlock* block = currencyBlock.Get()) {
        BuildableInfo info;
        info.Currency = structure.RepairCurrency();
        info.Count = PRICE_BLOCK_COUNT;
        block->Initialize(info);
        block->SetPushToCache(false);
    }
    // Comes last, because it needs the bound health and structure and the initialized block.
    ShowPrice();
}

// Unbinding first stops payments at once, even while the zone is still shrinking. The unforced way
// delays the push past the end of the shrink by a margin, so the zone is not pooled while still
// visible.
void FixableZone::Deactivate(bool force) {
    Unbind();
    Shared::ObjectsPool& pool = InGameContext::LevelObjectsPool();
    if (force) {
        pool.Push(&GetObject());
        return;
    }
    Engine::Transform& self = GetTransform();
    Engine::Tweens::Kill(self);
    self.SetLocalScale(Engine::Vector3::One());
    Engine::Tweens::Scale(self, 0.0f, hideDelay).SetEase(hideCurve);
    pool.Push(&GetObject(), hideDelay + POOL_RETURN_MARGIN);
}

// Unsubscribes before the health reference is dropped, since the event is reached through it.
// Repeated calls do no harm, as the references are then already null.
void FixableZone::Unbind() {
    fixableZone = nullptr;
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().UnsubscribeAll(this);
    }
    health = nullptr;
}

void FixableZone::RefreshPrice(const UnitPart::HealthChangeEvent&) {
    // Within the heal that completes the repair the structure has already unbound the zone.
    ShowPrice();
}

void FixableZone::ShowPrice() {
    const UnitPart::IHealth* current = health.Get();
    const FixableObjectBase* structure = fixableZone.Get();
    BuildableCurrencyBlock* block = currencyBlock.Get();
    if (current == nullptr || structure == nullptr || block == nullptr) {
        return;
    }
    block->SetCurrentCount(
        RepairPrice(current->CurrentHealth(), current->MaxHealth(), structure->FullHealCurrency()));
}

// Forgets the unit so that a reused zone does not charge one that stood in it before.
void FixableZone::OnDisable() {
    payment.ForgetUnit();
}

// The subscription refers to this zone and must not outlive it.
void FixableZone::OnDestroy() {
    Unbind();
}

void FixableZone::OnTriggerEnter(Engine::Collider& other) {
    payment.OnTriggerEnter(other);
}

void FixableZone::OnTriggerExit(Engine::Collider& other) {
    payment.OnTriggerExit(other);
}

void FixableZone::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    Engine::SceneObject* punched = punchTransform.Get();
    // Runs before the early returns, so the punch queued by the last payment still plays after the
    // zone is unbound.
    punches.Update(deltaTime, punched != nullptr ? &punched->GetTransform() : &GetTransform(), punchCurve,
                   punchTime);

    UnitPart::IHealth* current = health.Get();
    FixableObjectBase* structure = fixableZone.Get();
    BuildableCurrencyBlock* block = currencyBlock.Get();
    const Engine::SceneObject* unit = payment.Unit();
    if (current == nullptr || structure == nullptr || block == nullptr || unit == nullptr ||
        playerCurrency == nullptr || current->CurrentHealth() >= current->MaxHealth()) {
        return;
    }
    const int owned = playerCurrency->GetCount(block->Currency());
    // The tick is asked for only while the player owns money, so time spent without any is not
    // passed to it.
    if (owned <= 0 || !payment.TickDue(deltaTime, unloadingDelay)) {
        return;
    }
    // With 50 owned, a price of 7 and a batch of 10 this takes 7; with 3 owned it takes 3.
    const int paid = std::min({owned, block->CurrentCount(), payment.BatchSize(unloadingsInfo)});
    if (paid <= 0) {
        return;
    }

    // The heal may complete the repair, and the structure then unbinds this zone inside it: what
    // follows uses what the zone held before.
    const Engine::Vector3 unitPosition = unit->GetTransform().Position();
    const Engine::Ref<Engine::SceneObject> landing = currencyTarget;
    // A maximum of 200 at a full price of 20 heals 10 per unit. From 120 health the price is 7,
    // which brings 190 when applied in full, and one more unit completes it. The lower bound of 1
    // avoids a division by zero.
    const float healPerUnit =
        current->MaxHealth() / static_cast<float>(std::max(1, structure->FullHealCurrency()));
    UnitPart::HealthExtensions::DoHeal(current, healPerUnit * static_cast<float>(paid),
                                       InGameObjectIdProxy());
    const bool whole = current->CurrentHealth() >= current->MaxHealth();

    punches.Queue();
    ZonePayment::Take(*playerCurrency, *block, paid, itemPutConfig, unitPosition, landing.Get());
    if (whole) {
        // ShowPrice does nothing once the structure has unbound the zone, so the count is set to
        // zero here.
        block->SetCurrentCount(0);
        ZonePayment::PlayUiSound(completedSoundConfig);
        IsCompleted = true;
    }
}

}  // namespace MainProject
