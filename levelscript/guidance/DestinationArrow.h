#pragma once

#include "frame/units/UnitIdProxy.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/control/UserUnitController.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject {

/// The ground arrow under the player's unit (or car): it turns toward its target and grows in and
/// shrinks out. Without `alwaysShow`, coming within reach of the target hides it and ends the guidance.
class DestinationArrow : public Engine::Component {
public:
    /// How long the visual waits before it grows back after `Show`, seconds.
    static constexpr float SHOW_DELAY = 0.5f;

    Engine::Vector3 groundOffset{0, 0.05f, 0};  ///< world offset from the player, metres
    float appearingTime = 0.5f;                 ///< seconds to grow or shrink, >= 0
    float sqrDistanceToHide = 1.0f;             ///< squared metres to the target that count as arrived
    float lerpSpeed = 2.0f;                     ///< share of the turn per second, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("groundOffset", groundOffset);
        visit("visualTransform", visualTransform);
        visit("appearingTime", appearingTime);
        visit("sqrDistanceToHide", sqrDistanceToHide);
        visit("lerpSpeed", lerpSpeed);
    }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Points at `target` (null: no target); `alwaysShow` keeps it shown at any distance.
    void SetTarget(Engine::Transform* target, bool alwaysShow);
    void Show();
    /// Shrinks the visual away and forgets the target.
    void Hide();
    /// The visual's forward offset, metres; negative restores the authored one.
    void SetVisualOffset(float offset);

    bool IsShowed() const { return isShowed; }
    bool AlwaysShow() const { return alwaysShow; }
    Engine::Transform* Target() const;
    Engine::Transform* Visual() const;

private:
    void OnUserChange(const UserUnitController::Data& previous, const UserUnitController::Data& next);
    void RefreshUnit();
    Engine::Transform* PlayerTransform();

    Engine::Ref<Engine::SceneObject> visualTransform;
    bool alwaysShow = false;
    Engine::Ref<Engine::SceneObject> target;
    UnitPart::UnitIdProxy unit;  // the player's unit as last seen
    float defaultVisualOffset = 0;
    bool isShowed = true;
    Engine::Ref<UserUnitController> subscribedTo;
};

}  // namespace MainProject
