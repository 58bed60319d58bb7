#pragma once

#include <vector>

#include "frame/units/UnitEvents.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Collider;
}

namespace MainProject {

class MoneyFromBagController;

/// An enemy's loot bag: while its carrier walks it leaks a money note every few units of travel; when
/// the carrier dies it is thrown off and leaks no more. It serves the carrier's first life only.
class EnemyBagController : public Engine::Component {
public:
    /// Whole money units of one note, drawn from [Min, Max).
    struct MoneyRange {
        int Min = 3;  ///< included
        int Max = 5;  ///< excluded; <= Min always gives Min

        template <class V>
        void VisitFields(V& visit) {
            visit("Min", Min);
            visit("Max", Max);
        }
    };

    static constexpr float MIN_CHECK_INTERVAL = 0.5f;  ///< game seconds between two travel checks, at least
    static constexpr float MAX_CHECK_INTERVAL = 1.0f;  ///< and at most

    bool IsAlife() const { return isAlife; }

    /// Stops the leaking; offered to events bound on templates.
    void Die();
    /// Switches the bag off; offered to events bound on templates.
    void Deactivate();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("moneyPerAdd", moneyPerAdd);
        visit("firstDistanceToSpawnRange", firstDistanceToSpawnRange);
        visit("nextDistanceToSpawnRange", nextDistanceToSpawnRange);
        visit("templateObject", templateObject);
        visit("spawnTransform", spawnTransform);
        visit("forceMode", forceMode);
        visit("forwardForce", forwardForce);
        visit("upForce", upForce);
    }

private:
    Engine::Routine MoneyRoutine();
    void DropNote();
    /// Throws the bag once its body is dynamic.
    Engine::Routine ThrowRoutine(Engine::Vector3 push);
    void OnCarrierDead(const UnitPart::UnitIdProxy& unit, const InGameObjectIdProxy& killer);

    MoneyRange moneyPerAdd;
    Engine::Vector2 firstDistanceToSpawnRange{2, 4};  // units travelled before the first note, x..y
    Engine::Vector2 nextDistanceToSpawnRange{3, 6};   // units between later notes, x..y
    Engine::TemplateRef<MoneyFromBagController> templateObject;  // the pooled note
    Engine::Ref<Engine::SceneObject> spawnTransform;             // where notes start; the bag when empty
    std::vector<Engine::Collider*> colliders;                    // the bag's shapes
    Engine::Vector3 lastSpawnPosition;
    float nextSpawnDistance = 0;  // units, > 0 once leaking
    Engine::ForceMode forceMode = Engine::ForceMode::Impulse;
    float forwardForce = 10;        // along the bag's forward at the throw
    float upForce = 0;              // straight up at the throw
    bool isAlife = true;            // false once the carrier died
    UnitPart::UnitIdProxy carrier;  // the handle of the carrier's first life
};

}  // namespace MainProject
