#include "economy/repair/FixableZone.h"

#include <algorithm>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/building/BuildableInfo.h"
#include "economy/structures/FixableObjectBase.h"
#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/HealthExtensions.h"
#include "units/health/IHealth.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/UnitStatsPlayer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FixableZone);

int FixableZone::RepairPrice(float currentHealth, float maxHealth, int fullHealCurrency) {
    // In float32 throughout, as the price has always been shown: 60 % of 20 prices 7, not 8.
    const float fraction = maxHealth > 0.0f ? currentHealth / maxHealth : 1.0f;
    if (fraction >= 1.0f) {
        return 0;
    }
    const float missing = (1.0f - fraction) * static_cast<float>(fullHealCurrency);
    return std::max(1, static_cast<int>(missing));
}

void FixableZone::Activate(FixableObjectBase& structure, const Engine::Transform* target) {
    Engine::Transform& self = GetTransform();
    Engine::Tweens::Kill(self);
    self.SetLocalScale(Engine::Vector3::Zero());
    Engine::Tweens::Scale(self, 1.0f, hideDelay).SetEase(hideCurve);

    currencyTarget = target != nullptr ? &target->GetObject() : nullptr;
    playerCurrency = Game::CurrencyController.get();
    Unbind();
    fixableZone = &structure;
    health = structure.Health();
    if (UnitPart::IHealth* current = health.Get()) {
        current->OnChange().Subscribe(this, &FixableZone::RefreshPrice);
    }
    // A zone reused from the pool starts a new repair.
    IsCompleted = false;
    unloadingTime = 0.0f;
    nextUnloadingTime = 0.0f;

    if (BuildableCurrencyBlock* block = currencyBlock.Get()) {
        BuildableInfo info;
        info.Currency = structure.RepairCurrency();
        info.Count = PRICE_BLOCK_COUNT;
        block->Initialize(info);
        block->SetPushToCache(false);
    }
    ShowPrice();
}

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

void FixableZone::OnDisable() {
    // A switched-off or pooled zone hears no trigger exit: a unit still inside must enter again.
    unitTransform = nullptr;
    unitMoveController = nullptr;
}

void FixableZone::OnDestroy() {
    Unbind();
}

void FixableZone::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& object = other.GetObject();
    if (object.GetComponent<UnitPart::UnitStatsPlayer>() == nullptr) {
        return;
    }
    unitTransform = &object;
    unitMoveController = object.GetComponent<UnitPart::IUnitMoveController>();
}

void FixableZone::OnTriggerExit(Engine::Collider& other) {
    if (other.GetObject().GetComponent<UnitPart::UnitStatsPlayer>() != nullptr) {
        unitMoveController = nullptr;
    }
}

void FixableZone::UpdatePunch() {
    if (punchCount <= 0) {
        return;
    }
    currentPunchTime += Engine::Time::DeltaTime();
    Engine::SceneObject* punched = punchTransform.Get();
    Engine::Transform& look = punched != nullptr ? punched->GetTransform() : GetTransform();
    look.SetLocalScale(Engine::Vector3::One() * punchCurve.Evaluate(currentPunchTime));
    if (currentPunchTime >= punchTime) {
        currentPunchTime = 0.0f;
        --punchCount;
    }
}

int FixableZone::BatchSize() const {
    for (auto row = unloadingsInfo.rbegin(); row != unloadingsInfo.rend(); ++row) {
        if (row->MinTime < unloadingTime) {
            return row->Count;
        }
    }
    return 1;
}

void FixableZone::Update() {
    UpdatePunch();

    UnitPart::IHealth* current = health.Get();
    FixableObjectBase* structure = fixableZone.Get();
    BuildableCurrencyBlock* block = currencyBlock.Get();
    UnitPart::IUnitMoveController* move = unitMoveController.Get();
    const Engine::SceneObject* unit = unitTransform.Get();
    if (current == nullptr || structure == nullptr || block == nullptr || move == nullptr ||
        unit == nullptr || playerCurrency == nullptr || current->CurrentHealth() >= current->MaxHealth()) {
        return;
    }
    const CurrencyType currency = block->Currency();
    const int owned = playerCurrency->GetCount(currency);
    if (owned <= 0) {
        return;
    }
    if (move->Velocity().SqrMagnitude() > STILL_SQR_SPEED) {
        unloadingTime = 0.0f;
        nextUnloadingTime = 0.0f;
        return;
    }
    const float step = Engine::Time::DeltaTime();
    unloadingTime += step;
    nextUnloadingTime -= step;
    if (nextUnloadingTime > 0.0f) {
        return;
    }
    nextUnloadingTime = unloadingDelay;
    const int paid = std::min({owned, block->CurrentCount(), BatchSize()});
    if (paid <= 0) {
        return;
    }

    // The heal may complete the repair, and the structure then unbinds this zone inside it: what
    // follows uses what the zone held before.
    const Engine::Vector3 unitPosition = unit->GetTransform().Position();
    const Engine::Ref<Engine::SceneObject> landing = currencyTarget;
    const float healPerUnit =
        current->MaxHealth() / static_cast<float>(std::max(1, structure->FullHealCurrency()));
    UnitPart::HealthExtensions::DoHeal(current, healPerUnit * static_cast<float>(paid),
                                       InGameObjectIdProxy());
    const bool whole = current->CurrentHealth() >= current->MaxHealth();

    playerCurrency->AddCurrency(currency, -paid, MoneyChangeReason::NoN);
    if (punchCount < MAX_QUEUED_PUNCHES) {
        ++punchCount;
    }
    block->UpdateVisual();
    PlaySound(itemPutConfig);
    const Engine::SceneObject* target = landing.Get();
    block->ShowFlyingMoney(unitPosition, target != nullptr ? &target->GetTransform() : nullptr);

    if (whole) {
        block->SetCurrentCount(0);
        PlaySound(completedSoundConfig);
        IsCompleted = true;
    }
}

void FixableZone::PlaySound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

}  // namespace MainProject
