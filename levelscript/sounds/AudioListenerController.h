#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace MainProject {

/// Moves the level's single audio listener from in front of the main camera toward the player's body,
/// so what happens around the player sounds near.
class AudioListenerController : public Engine::Component {
public:
    /// Where the listener rests, in the camera's space: 10 units ahead.
    static inline const Engine::Vector3 DefaultLocalPosition{0, 0, 10};
    /// How far from the visible body (camera space, world units) the listener may stay, on foot and in a
    /// car.
    static constexpr float MAX_OFFSET_ON_FOOT = 2.0f;
    static constexpr float MAX_OFFSET_IN_CAR = 4.0f;
    /// Seconds of game time the listener takes to reach its goal.
    static constexpr float SMOOTH_TIME = 0.1f;

    /// The listener's goal in camera space: the resting point, pulled to within the offset limit of the
    /// body when the body is visible.
    static Engine::Vector3 Goal(bool bodyVisible, Engine::Vector3 bodyLocal, bool inCar);

    /// The listener's object; null before the component woke.
    Engine::SceneObject* ListenerObject() const { return audioListenerTransform.Get(); }

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Ref<Engine::SceneObject> audioListenerTransform;
    Engine::Ref<Engine::Camera> camera;
    Engine::Vector3 velocity;
};

}  // namespace MainProject
