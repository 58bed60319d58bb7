/*
 * Keeps one audio listener as a child of the camera and eases it each frame toward a goal in
 * camera space. Awake creates the listener object, and LateUpdate measures where the player's body
 * is, asks Goal for the target and moves the listener there. The smoothing velocity carries over
 * between frames.
 */
#include "levelscript/sounds/AudioListenerController.h"

#include "frame/context/InGameContext.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "units/control/UserUnitController.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AudioListenerController);

namespace {
constexpr const char* LISTENER_OBJECT_NAME = "[AudioListener - AutoCreated]";
}

Engine::Vector3 AudioListenerController::Goal(bool bodyVisible, Engine::Vector3 bodyLocal, bool inCar) {
    if (!bodyVisible) {
        return DefaultLocalPosition;
    }
    const float limit = inCar ? MAX_OFFSET_IN_CAR : MAX_OFFSET_ON_FOOT;
    // Steps from the body toward the resting point, by no more than the limit. For a body at (0,
    // 0, 4) the gap is 6, so the goal is (0, 0, 6) on foot and (0, 0, 8) in a car; a body at (0,
    // 0, 9) leaves the resting point itself.
    return bodyLocal + Engine::Vector3::ClampMagnitude(DefaultLocalPosition - bodyLocal, limit);
}

void AudioListenerController::Awake() {
    camera = GetComponent<Engine::Camera>();
    // The camera's own listener goes first, since the new child takes over its role.
    if (Engine::AudioListener* own = GetComponent<Engine::AudioListener>()) {
        Engine::SceneObject::Destroy(*own);
    }
    Engine::SceneObject& listener = Engine::SceneObject::Create(LISTENER_OBJECT_NAME, &GetTransform());
    listener.GetTransform().SetLocalPosition(DefaultLocalPosition);
    listener.AddComponent<Engine::AudioListener>();
    audioListenerTransform = &listener;
}

void AudioListenerController::LateUpdate() {
    Engine::SceneObject* listener = audioListenerTransform.Get();
    if (listener == nullptr) {
        return;
    }
    bool visible = false;
    bool inCar = false;
    // Stays unused when there is no body, because Goal ignores it unless the body is visible.
    Engine::Vector3 bodyLocal;
    const UserUnitController* player =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
    if (player != nullptr) {
        if (const Engine::Transform* body = player->Current().GetActiveTransform()) {
            visible = Helpers::VisibleTargetHelper::IsPositionVisible(camera.Get(), body->Position());
            bodyLocal = GetTransform().InverseTransformPoint(body->Position());
            inCar = player->Current().Car != nullptr;
        }
    }
    const Engine::Vector3 goal = Goal(visible, bodyLocal, inCar);
    const Engine::Vector3 current = listener->GetTransform().LocalPosition();
    const float step = Engine::Time::DeltaTime();
    const float noLimit = Engine::Mathf::Infinity;
    // Each axis has its own velocity component, which SmoothDamp reads and updates; resetting it
    // between frames would make the motion jerk.
    listener->GetTransform().SetLocalPosition(
        {Engine::Mathf::SmoothDamp(current.x, goal.x, velocity.x, SMOOTH_TIME, noLimit, step),
         Engine::Mathf::SmoothDamp(current.y, goal.y, velocity.y, SMOOTH_TIME, noLimit, step),
         Engine::Mathf::SmoothDamp(current.z, goal.z, velocity.z, SMOOTH_TIME, noLimit, step)});
}

}  // namespace MainProject
