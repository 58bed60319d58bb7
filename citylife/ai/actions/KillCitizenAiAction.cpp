#include "citylife/ai/actions/KillCitizenAiAction.h"

#include "citylife/ai/Estimation.h"
#include "citylife/ai/actions/AttackTarget.h"
#include "citylife/ai/actions/WeaponOwner.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "citylife/citizens/CitizensManager.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/actions/EmotionConfig.h"
#include "units/actions/EmotionExtensions.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"
#include "units/teams/TeamConfig.h"
#include "units/weapons/WeaponConfig.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillCitizenAiActionConfig);

std::unique_ptr<AiAction> KillCitizenAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillCitizenAiAction>(target, *this);
}

KillCitizenAiAction::KillCitizenAiAction(ISceneObject& owner, const KillCitizenAiActionConfig& config)
    : AiActionUnitBase(owner, config),
      weaponController(WeaponOwner::FindOrAdd(owner)),
      mover(MoveController()) {}

KillCitizenAiAction::~KillCitizenAiAction() {
    ClearClosestCitizen();
}

void KillCitizenAiAction::SearchCitizen() {
    if (nextSearchTime > Engine::Time::GameTime()) {
        return;
    }
    ClearClosestCitizen();
    const InGameContext* context = InGameContext::Current.get();
    const CitizensManager* citizens = context != nullptr ? context->CitizensManager.Get() : nullptr;
    UnitPart::IUnit* victim = citizens != nullptr ? citizens->GetClosestCitizenToTarget(Unit()) : nullptr;
    if (victim != nullptr && victim->IsAvailable()) {
        closestCitizen = victim->CurrentUnitProxy();
        closestCitizen.OnChangeIsAvailable().Subscribe(this, &KillCitizenAiAction::OnVictimAvailability);
        closestCitizen.OnDead().Subscribe(this, &KillCitizenAiAction::OnVictimDead);
    }
    nextSearchTime = Engine::Time::GameTime() + Config().SearchDelay;
}

void KillCitizenAiAction::ClearClosestCitizen() {
    if (!closestCitizen.IsNull()) {
        closestCitizen.OnChangeIsAvailable().UnsubscribeAll(this);
        closestCitizen.OnDead().UnsubscribeAll(this);
    }
    closestCitizen = {};
}

void KillCitizenAiAction::Exit() {
    AttackTarget::Clear(weaponController.Get());
    ClearClosestCitizen();
    SetSpeed(UnitPart::SpeedState::Normal);
}

void KillCitizenAiAction::OnVictimDead(const UnitPart::UnitIdProxy&, const InGameObjectIdProxy&) {
    UnitPart::EmotionExtensions::PlayEmotion(Unit(), Config().KillEmotion);
}

void KillCitizenAiAction::OnVictimAvailability(const UnitPart::UnitIdProxy&, bool available) {
    if (available) {
        return;
    }
    // Whoever took the victim, the robber has shown what it is.
    if (UnitPart::IUnit* unit = Unit()) {
        // An asset without a bandit team leaves the robber's team alone rather than clear it.
        if (Config().BanditConfig != nullptr) {
            unit->SetTeam(Config().BanditConfig);
        }
        if (UnitPart::IUnitStats* stats = unit->Stats()) {
            stats->SetCurrentPleasure(stats->CurrentPleasure() + Config().PleasurePerKill);
        }
    }
    Exit();
}

void KillCitizenAiAction::SetSpeed(UnitPart::SpeedState state) const {
    if (UnitPart::IUnitMoveController* move = mover.Get()) {
        move->SetSpeedState(state);
    }
}

StepSequence KillCitizenAiAction::Implementation() {
    nextSearchTime = 0.0f;
    UnitPart::IUnit* unit = Unit();
    if (unit == nullptr) {
        co_return;
    }
    if (Config().BanditConfig != nullptr && unit->Team() == Config().BanditConfig) {
        SetSpeed(UnitPart::SpeedState::Run);
    }
    while (true) {
        SearchCitizen();
        const UnitPart::IUnit* victim = closestCitizen.Value();
        if (victim == nullptr || !victim->IsAvailable()) {
            Exit();
            co_return;
        }
        const Engine::Vector3 at = victim->transform().Position();
        direction = at - Target().transform().Position();
        if (direction.SqrMagnitude() < Config().SqrDistanceToAttack) {
            if (WeaponPart::IWeaponController* weapons = weaponController.Get();
                weapons != nullptr && Config().ActiveWeapon != nullptr) {
                weapons->ActivateWeapon(Config().ActiveWeapon);
            }
            AttackTarget::Set(weaponController.Get(), direction, victim->CurrentObjectProxy());
        } else {
            AttackTarget::Clear(weaponController.Get());
        }
        co_yield MoveExtensions::MoveByNavigation(unit, at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

StepSequence KillCitizenAiAction::InterruptImplementation() {
    Exit();
    co_yield StandStill();
}

}  // namespace MainProject
