/*
 * Finds what stands between the main camera and a body by casting one ray to each of the body's
 * points and collecting the fadeable objects hit. Results are appended to the caller's list, which
 * is not cleared here, so a caller that wants a fresh answer must empty it first. The hit buffer
 * and the difference vector are members reused from ray to ray, so one object cannot run two
 * searches at once.
 */
#include "levelscript/camera/UnitAlphaOverlappedTarget.h"

#include <algorithm>

#include "levelscript/camera/IAlphaChangeableObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace MainProject {

TOWNHOLD_COMPONENT(UnitAlphaOverlappedTarget);

namespace {
constexpr float MIN_RAY_LENGTH = 0.00001f;  // world units; shorter rays have no direction
}

void UnitAlphaOverlappedTarget::Awake() {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        mainCameraTransform = &camera->GetObject();
    }
}

std::vector<Engine::Ref<IAlphaChangeableObject>>& UnitAlphaOverlappedTarget::GetActiveTargets(
    std::vector<Engine::Ref<IAlphaChangeableObject>>& result, int layerMask) {
    if (mainCameraTransform.Get() == nullptr) {
        // A level whose camera came after this body woke.
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            mainCameraTransform = &camera->GetObject();
        }
    }
    const Engine::SceneObject* cameraObject = mainCameraTransform.Get();
    // With no camera there is no ray origin, and the list goes back as it came.
    if (cameraObject == nullptr) {
        return result;
    }
    const Engine::Vector3 origin = cameraObject->GetTransform().Position();
    for (const auto& point : raycastTargets) {
        const Engine::SceneObject* pointObject = point.Get();
        // A point may be unset or destroyed; the others are still searched.
        if (pointObject == nullptr) {
            continue;
        }
        difference = pointObject->GetTransform().Position() - origin;
        const float distance = difference.Magnitude();
        const Engine::Vector3 direction =
            distance > MIN_RAY_LENGTH ? difference / distance : Engine::Vector3{};
        // The ray is as long as the distance to the point, so objects behind the body are not
        // reported. A camera sitting on the point gives a zero direction instead of a division by
        // almost zero.
        const int count = Engine::Physics::RaycastAll(origin, direction, targets.data(), MAX_HITS_PER_RAY,
                                                      distance, layerMask);
        for (int i = 0; i < count; ++i) {
            const Engine::Transform* hit = targets[i].Transform();
            // An occluder built of several shapes carries its fade on the object above them.
            auto* changeable =
                hit != nullptr ? hit->GetObject().GetComponentInParent<IAlphaChangeableObject>() : nullptr;
            // Several rays, or several shapes of one occluder, can lead to the same object.
            // Checking the whole list adds it once, also when the caller's list already held it.
            if (changeable != nullptr &&
                std::none_of(result.begin(), result.end(),
                             [changeable](const auto& r) { return r.Get() == changeable; })) {
                result.emplace_back(changeable);
            }
        }
    }
    return result;
}

}  // namespace MainProject
