#include "citylife/ai/actions/KillKillerAiAction.h"

#include <limits>

#include "citylife/ai/Estimation.h"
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
#include "units/stats/IUnitStats.h"
#include "units/weapons/owner/IWeaponController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(KillKillerAiActionConfig);

std::unique_ptr<AiAction> KillKillerAiActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<KillKillerAiAction>(target, *this);
}

KillKillerAiAction::KillKillerAiAction(ISceneObject& owner, const KillKillerAiActionConfig& config)
    : ChaseTargetAiActionBase(owner, config,
                              ISceneObjectExtensions::GetComponent<WeaponPart::IWeaponController>(&owner)) {}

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

StepSequence KillKillerAiAction::Implementation() {
    Unwatch();
    UnitPart::IUnit* found = NearestKiller();
    if (found == nullptr) {
        co_return;
    }
    Watch(found->CurrentUnitProxy());
    SetSpeed(UnitPart::SpeedState::Run);
    while (true) {
        const UnitPart::IUnit* chased = Killer().Value();
        if (chased == nullptr || (chased->CurrentCar() == nullptr && !chased->IsAvailable())) {
            Exit();
            co_return;
        }
        const Engine::Vector3 at = UnitPart::UnitExtensions::GetActiveTransform(*chased).Position();
        HandOverWithinReach(at - Target().transform().Position(), Config().SqrDistanceToAttack, nullptr,
                            chased->CurrentObjectProxy());
        co_yield MoveExtensions::MoveByNavigation(Unit(), at, nullptr, std::nullopt, Config().MoveDelay);
    }
}

void KillKillerAiAction::OnWatchedUnavailable() {
    Unwatch();
    TakeBack();
}

}  // namespace MainProject
