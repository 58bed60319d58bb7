/*
 * Tells the flight base what to run from by asking a tag search. FindThreat begins a run with an
 * emptied search and answers whether anyone was found; ThreatPosition then repeats the search when
 * it is due. Both record the position they see in lastThreatPosition, the answer when the pursuer
 * is lost.
 */
#include "citylife/ai/actions/RunFromObjectsKeysAction.h"

#include "citylife/ai/Estimation.h"
#include "frame/ids/ISceneObject.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_REFLECTED(RunFromObjectsKeysActionConfig);

std::unique_ptr<AiAction> RunFromObjectsKeysActionConfig::CreateInstance(ISceneObject& target) const {
    return std::make_unique<RunFromObjectsKeysAction>(target, *this);
}

bool RunFromObjectsKeysAction::FindThreat() {
    // A search that finds nobody keeps the old transform, so without this a find from an earlier
    // run could pass for a threat now.
    search.Clear();
    search.Search(Target().transform().Position(), Config().PursuersTags, Config().DelayToFindNewPursuer);
    const Engine::SceneObject* found = search.Transform();
    if (found == nullptr) {
        return false;
    }
    lastThreatPosition = found->GetTransform().Position();
    return true;
}

std::optional<Engine::Vector3> RunFromObjectsKeysAction::ThreatPosition() {
    search.SearchWhenDue(Target().transform().Position(), Config().PursuersTags,
                         Config().DelayToFindNewPursuer);
    if (search.NeverFound()) {
        return std::nullopt;
    }
    // A pursuer gone from the level (or back in the pool) is fled from where it was last seen.
    if (const Engine::SceneObject* threat = search.Transform();
        threat != nullptr && Pursuer().Value() != nullptr) {
        // The unit is checked too, because a failed search clears it while the transform may still
        // resolve.
        lastThreatPosition = threat->GetTransform().Position();
    }
    return lastThreatPosition;
}

}  // namespace MainProject
