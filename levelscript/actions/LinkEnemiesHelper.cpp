/*
 * Turns the listed units, or those collected below a parent, into handles.
 */
#include "levelscript/actions/LinkEnemiesHelper.h"

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

std::vector<UnitPart::UnitIdProxy> LinkEnemiesHelper::GetEnemies() {
    if (enemiesParent && enemies.empty() && !filledFromParent) {
        // Set before the search and whatever it finds, so a parent with no units at the first call
        // is not searched again.
        filledFromParent = true;
        std::vector<UnitPart::IUnit*> found;
        enemiesParent->GetComponentsInChildren(found);
        for (UnitPart::IUnit* unit : found) {
            enemies.emplace_back(unit);
        }
    }
    std::vector<UnitPart::UnitIdProxy> handles;
    handles.reserve(enemies.size());
    for (const Engine::Ref<UnitPart::IUnit>& unit : enemies) {
        // The null handle keeps positions aligned: three entries with the second gone still give
        // three handles.
        handles.push_back(unit ? UnitPart::UnitIdProxy(*unit) : UnitPart::UnitIdProxy());
    }
    return handles;
}

}  // namespace MainProject
