#pragma once

#include "platform/core/Ref.h"

namespace Engine {
class AnimationCurve;
class SceneObject;
}  // namespace Engine

namespace MainProject {

/// One door of a car: whether it is open, and the door's own object that turns about its hinge.
struct CarDoorController {
    bool isOpened = false;                    ///< the state last asked for, not where the tween is
    Engine::Ref<Engine::SceneObject> target;  ///< the door's object; empty: the door only keeps its state

    /// Turns the door to `angle` degrees about its local up over `time` game seconds; nothing when it is
    /// already open.
    void Open(float angle, float time, const Engine::AnimationCurve& ease);
    /// The same toward closed; nothing when it is already closed.
    void Close(float angle, float time, const Engine::AnimationCurve& ease);

    template <class V>
    void VisitFields(V& visit) {
        visit("isOpened", isOpened);
        visit("target", target);
    }

private:
    void SetState(bool opened, float angle, float time, const Engine::AnimationCurve& ease);
};

}  // namespace MainProject
