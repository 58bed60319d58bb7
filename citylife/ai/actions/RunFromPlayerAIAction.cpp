/*
 * Tells the flight base where the player is, looking it up through the level context at every call
 * so that no transform is kept between legs. PlayerTransform does the lookup for both overrides,
 * which differ only in answering presence or position.
 */
#include "citylife/ai/actions/RunFromPlayerAIAction.h"

#include "citylife/ai/Estimation.h"
#include "frame/context/InGameContext.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromPlayerAIActionConfig);

std::unique_ptr<AiAction> RunFromPlayerAIActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromPlayerAIAction>(target, *this);
}

namespace {

/// The player's car or unit; null without a level or a player unit.
const Engine::Transform* PlayerTransform() {
    const InGameContext* context = InGameContext::Current.get();
    const UserUnitController* player = context != nullptr ? context->UserUnitController.Get() : nullptr;
    return player != nullptr ? player->Current().GetActiveTransform() : nullptr;
}

}  // namespace

bool RunFromPlayerAIAction::FindThreat() {
    // Presence alone is tested; ThreatPosition looks the player up again, since the unit may be
    // gone by the next leg.
    return PlayerTransform() != nullptr;
}

std::optional<Engine::Vector3> RunFromPlayerAIAction::ThreatPosition() {
    if (const Engine::Transform* threat = PlayerTransform()) {
        return threat->Position();
    }
    return std::nullopt;
}

}  // namespace MainProject
