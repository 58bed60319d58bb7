#pragma once

#include <vector>

#include "frame/units/IUnit.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {
namespace UnitPart {
class IUnit;
}

/// The enemies a stage action watches: an authored list, or every active unit below a parent.
struct LinkEnemiesHelper {
    Engine::Ref<Engine::SceneObject> enemiesParent;  ///< filled from once when `enemies` is empty
    std::vector<Engine::Ref<UnitPart::IUnit>> enemies;

    /// A new handle per listed unit, in list order; a unit gone from the list gives a null handle.
    std::vector<UnitPart::UnitIdProxy> GetEnemies();

    template <class V>
    void VisitFields(V& visit) {
        visit("enemiesParent", enemiesParent);
        visit("enemies", enemies);
    }

private:
    bool filledFromParent = false;
};

}  // namespace MainProject
