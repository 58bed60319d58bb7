#include "citylife/ai/actions/KillKillerAiAction.h"

#include <limits>

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/AttackTarget.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/IInGameObject.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ISceneObjectExtensions.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillKillerAiActionConfig);

std::unique_ptr<AiAction> KillKillerAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillKillerAiAction>(target, *this);
}

KillKillerAiAction::KillKillerAiAction(ISceneObject& owner, const KillKillerAiActionConfig& config)
    : AiActionUnitBase(owner, config),
      weaponController(ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(&owner)),
      mover(MoveController()) {}

KillKillerAiAction::~KillKillerAiAction() {
    ClearKiller();
}

UnitPart::IUnit* KillKillerAiAction::NearestKiller() const {
    const UnitPart::IUnitStats* stats = Unit() != nullptr ? Unit()->Stats() : nullptr;
    if (stats == nullptr) {
        return nullptr;
    }
    const InGameContext* context = InGameContext::Current.get();
    const InGameContainer* registry = context != nullptr ? context->Container.get() : nullptr;
    const Engine::Vector3 from = Target().transform().Position();
    float bestSquared = std::numeric_limits<float>::max();
    IInGameObject* nearest = nullptr;
    for (const InGameObjectIdProxy& handle : stats->KillersMemory()) {
        IInGameObject* object = handle.Value();
        if (object == nullptr) {
            continue;
        }
        if (!Config().ExcludeTags.empty() && registry != nullptr &&
            registry->HasAnyTag(object, Config().ExcludeTags)) {
            continue;
        }
        const float squared = (object->transform().Position() - from).SqrMagnitude();
        if (squared < bestSquared) {
            bestSquared = squared;
            nearest = object;
        }
    }
    return dynamic_cast<UnitPart::IUnit*>(nearest);
}

void KillKillerAiAction::SetSpeed(UnitPart::SpeedState state) const {
    if (UnitPart::IUnitMoveController* move = mover.Get()) {
        move->SetSpeedState(state);
    }
}

StepSequence KillKillerAiAction::Implementation() {
    ClearKiller();
    UnitPart::IUnit* found = NearestKiller();
    if (found == nullptr) {
        co_return;
    }
    killer = found->CurrentUnitProxy();
    killer.OnChangeIsAvailable().Subscribe(this, &KillKillerAiAction::OnKillerAvailability);
    killer.OnDead().Subscribe(this, &KillKillerAiAction::OnKillerDead);
    SetSpeed(UnitPart::SpeedState::Run);
    while (true) {
        const UnitPart::IUnit* chased = killer.Value();
        if (chased == nullptr || (chased->CurrentCar() == nullptr && !chased->IsAvailable())) {
            Exit();
            co_return;
        }
        const Engine::Vector3 at = UnitPart::UnitExtensions::GetActiveTransform(*chased).Position();
        direction = at - Target().transform().Position();
        if (direction.SqrMagnitude() < Config().SqrDistanceToAttack) {
            AttackTarget::Set(weaponController.Get(), direction, chased->CurrentObjectProxy());
        } else {
            AttackTarget::Clear(weaponController.Get());
        }
        co_yield MoveExtensions::MoveByNavigation(Unit(), at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

StepSequence KillKillerAiAction::InterruptImplementation() {
    Exit();
    co_yield StandStill();
}

void KillKillerAiAction::ClearKiller() {
    if (!killer.IsNull()) {
        killer.OnChangeIsAvailable().UnsubscribeAll(this);
        killer.OnDead().UnsubscribeAll(this);
    }
    killer = {};
}

void KillKillerAiAction::Exit() {
    SetSpeed(UnitPart::SpeedState::Normal);
    ClearKiller();
    AttackTarget::Clear(weaponController.Get());
}

void KillKillerAiAction::OnKillerDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
    UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().KillEmotion);
}

void KillKillerAiAction::OnKillerAvailability(const UnitPart::UnitIdProxy&, bool available) {
    if (!available) {
        ClearKiller();
        AttackTarget::Clear(weaponController.Get());
    }
}

}  // namespace MainProject
