#pragma once

#include <array>
#include <utility>
#include <vector>

#include "levelscript/camera/IAlphaOverlappedTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// The see-through target of a unit or a car: rays from the main camera to each of its points find the
/// occluders that hide it.
class UnitAlphaOverlappedTarget : public Engine::Component, public IAlphaOverlappedTarget {
public:
    /// Hits kept per ray; farther ones are left out.
    static constexpr int MAX_HITS_PER_RAY = 16;

    float SearchDelay() const override { return searchDelay; }
    std::vector<Engine::Ref<IAlphaChangeableObject>>& GetActiveTargets(
        std::vector<Engine::Ref<IAlphaChangeableObject>>& result, int layerMask) override;

    /// Sets the points of the body that must stay visible.
    void SetRaycastTargets(std::vector<Engine::Ref<Engine::SceneObject>> points) {
        raycastTargets = std::move(points);
    }

    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("raycastTargets", raycastTargets);
        visit("searchDelay", searchDelay);
    }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> raycastTargets;  // points that must stay visible
    float searchDelay = 0.3f;                                      // seconds of game time, > 0
    Engine::Ref<Engine::SceneObject> mainCameraTransform;
    Engine::Vector3 difference;
    std::array<Engine::RaycastHit, MAX_HITS_PER_RAY> targets;
};

}  // namespace MainProject
