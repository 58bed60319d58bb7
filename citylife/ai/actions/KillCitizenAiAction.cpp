/*
 * Runs a unit after the nearest citizen as a coroutine made of short legs. Each pass of the loop
 * refreshes the search if it is due, reads the victim back through its handle, offers it to the
 * weapon owner and yields one leg of movement. The search and the loop share the watched handle:
 * an empty or unavailable victim ends the run. Losing a watched victim goes through
 * OnWatchedUnavailable instead, which changes team and pleasure before it exits.
 */
#include "citylife/ai/actions/KillCitizenAiAction.h"

#include "citylife/ai/Estimation.h"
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
#include "units/stats/IUnitStats.h"
#include "units/teams/TeamConfig.h"
#include "units/weapons/WeaponConfig.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillCitizenAiActionConfig);

std::unique_ptr<AiAction> KillCitizenAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillCitizenAiAction>(target, *this);
}

KillCitizenAiAction::KillCitizenAiAction(ISceneObject& owner, const KillCitizenAiActionConfig& config)
    : ChaseTargetAiActionBase(owner, config, WeaponOwner::FindOrAdd(owner)) {}

void KillCitizenAiAction::SearchCitizen() {
    // With the default delay of 1.2, a search at time 10.0 blocks the next until 11.2, so passes
    // at 10.35, 10.70 and 11.05 keep the same victim and one at 11.40 searches again.
    if (nextSearchTime > Engine::Time::GameTime()) {
        return;
    }
    // The old victim is dropped before the lookup, so a search that finds nobody leaves an empty
    // handle and Implementation ends the run.
    Unwatch();
    const InGameContext* context = InGameContext::Current.get();
    const CitizensManager* citizens = context != nullptr ? context->CitizensManager.Get() : nullptr;
    UnitPart::IUnit* victim = citizens != nullptr ? citizens->GetClosestCitizenToTarget(Unit()) : nullptr;
    if (victim != nullptr && victim->IsAvailable()) {
        Watch(victim->CurrentUnitProxy());
    }
    // The delay starts after a failed search too.
    nextSearchTime = Engine::Time::GameTime() + Config().SearchDelay;
}

void KillCitizenAiAction::OnWatchedUnavailable() {
    if (UnitPart::IUnit* unit = Unit()) {
        // An asset without a bandit team leaves the robber's team alone rather than clear it.
        if (Config().BanditConfig != nullptr) {
            unit->SetTeam(Config().BanditConfig);
        }
        // Pleasure is added to the current value, so 40 becomes 65 with the default gain; a unit
        // without stats still changes team and exits.
        if (UnitPart::IUnitStats* stats = unit->Stats()) {
            stats->SetCurrentPleasure(stats->CurrentPleasure() + Config().PleasurePerKill);
        }
    }
    Exit();
}

StepSequence KillCitizenAiAction::Implementation() {
    // Clears the delay left by an earlier run, which could otherwise suppress the first search and
    // leave the loop without a victim.
    nextSearchTime = 0.0f;
    UnitPart::IUnit* unit = Unit();
    if (unit == nullptr) {
        co_return;
    }
    // Only a unit already in the bandit team runs. The null test keeps a unit without a team from
    // matching an unset BanditConfig.
    if (Config().BanditConfig != nullptr && unit->Team() == Config().BanditConfig) {
        SetSpeed(UnitPart::SpeedState::Run);
    }
    while (true) {
        SearchCitizen();
        const UnitPart::IUnit* victim = Victim().Value();
        if (victim == nullptr || !victim->IsAvailable()) {
            Exit();
            co_return;
        }
        const Engine::Vector3 at = victim->transform().Position();
        // The limit is squared: the default 4.0 means a reach of 2 world units.
        HandOverWithinReach(at - Target().transform().Position(), Config().SqrDistanceToAttack,
                            Config().ActiveWeapon, victim->CurrentObjectProxy());
        // The goal is the victim's position at the start of the leg. A moving victim is followed
        // because the next pass reads the handle and position again.
        co_yield MoveExtensions::MoveByNavigation(unit, at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

}  // namespace MainProject
