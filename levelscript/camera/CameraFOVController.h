#pragma once

#include "levelscript/camera/ICameraModule.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class VirtualCamera;
}

namespace MainProject {

class ICarMoveSpeed;

/// On a gameplay camera template: widens the lens with the speed of the car it follows, so speed reads
/// on screen, and eases back when the car slows.
class CameraFOVController : public Engine::Component, public ICameraModule {
public:
    /// Takes the followed object's car speed (none for no object or no car) and puts the lens back at once.
    void SetTarget(Engine::SceneObject* target) override;
    /// Forgets the car; the lens stays where it is.
    void Reset() override;

    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("multiplierFOV", multiplierFOV);
        visit("smoothness", smoothness);
    }

private:
    float multiplierFOV = 0.1f;  // degrees of extra field of view per unit of speed (metres per second)
    float smoothness = 5;        // per second: the share of the gap to the goal closed each second, >= 0
    Engine::Ref<Engine::VirtualCamera> targetCamera;
    float defaultFOV = 60;  // degrees: the camera's lens when it woke
    Engine::Ref<ICarMoveSpeed> carMoveSpeed;
};

}  // namespace MainProject
