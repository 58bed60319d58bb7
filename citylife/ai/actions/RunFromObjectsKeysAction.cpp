#include "citylife/ai/actions/RunFromObjectsKeysAction.h"

#include "citylife/ai/Estimation.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/UnitExtensions.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromObjectsKeysActionConfig);

std::unique_ptr<AiAction> RunFromObjectsKeysActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromObjectsKeysAction>(target, *this);
}

void RunFromObjectsKeysAction::GetClosestPursuer() {
    pursuer =
        Helpers::DistanceExtensions::GetClosestUnit(Target().transform().Position(), Config().PursuersTags);
    if (const UnitPart::IUnit* unit = pursuer.Value()) {
        targetTransform = &UnitPart::UnitExtensions::GetActiveTransform(*unit).GetObject();
        nextFindPersuerTime = Engine::Time::GameTime() + Config().DelayToFindNewPursuer;
    }
}

bool RunFromObjectsKeysAction::FindThreat() {
    pursuer = {};
    targetTransform = nullptr;
    GetClosestPursuer();
    if (targetTransform.Get() == nullptr) {
        return false;
    }
    lastThreatPosition = targetTransform->GetTransform().Position();
    return true;
}

std::optional<Engine::Vector3> RunFromObjectsKeysAction::ThreatPosition() {
    if (nextFindPersuerTime < Engine::Time::GameTime()) {
        GetClosestPursuer();
    }
    if (targetTransform.IsUnset()) {
        return std::nullopt;
    }
    // A pursuer gone from the level (or back in the pool) is fled from where it was last seen.
    if (const Engine::SceneObject* threat = targetTransform.Get();
        threat != nullptr && pursuer.Value() != nullptr) {
        lastThreatPosition = threat->GetTransform().Position();
    }
    return lastThreatPosition;
}

}  // namespace MainProject
