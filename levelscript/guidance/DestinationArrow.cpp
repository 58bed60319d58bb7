/*
 * Keeps an arrow at the player's position, turns it smoothly toward a target and scales its visual
 * in and out. SetTarget stores the goal, Show and Hide drive the scale tween, and LateUpdate does
 * the per-frame following, turning and arrival test. The player's unit is cached, and refreshed on
 * a user change or when the cached handle no longer resolves. Hide also drops the target, so a new
 * SetTarget is needed before the arrow can guide again.
 */
#include "levelscript/guidance/DestinationArrow.h"

#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "units/UnitExtensions.h"

namespace MainProject {

TOWNHOLD_COMPONENT(DestinationArrow);

namespace {

constexpr float MIN_LENGTH = 0.00001f;

UserUnitController* User() {
    return InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
}

}  // namespace

void DestinationArrow::Awake() {
    if (Engine::Transform* visual = Visual()) {
        // Must be read before any SetVisualOffset call, since that overwrites the same local z.
        defaultVisualOffset = visual->LocalPosition().z;
    }
    if (UserUnitController* user = User()) {
        user->OnChange.Subscribe(this, &DestinationArrow::OnUserChange);
        subscribedTo = user;
    }
    // Starts inactive. If it is activated with no target, the first LateUpdate shrinks the visual,
    // because isShowed begins as true.
    GetObject().SetActive(false);
}

void DestinationArrow::OnDestroy() {
    if (UserUnitController* user = subscribedTo.Get()) {
        user->OnChange.Unsubscribe(this, &DestinationArrow::OnUserChange);
    }
}

void DestinationArrow::OnUserChange(const UserUnitController::Data&, const UserUnitController::Data&) {
    RefreshUnit();
}

void DestinationArrow::RefreshUnit() {
    const UserUnitController* user = User();
    unit = user != nullptr ? user->Current().Unit : UnitPart::UnitIdProxy();
}

Engine::Transform* DestinationArrow::Target() const {
    Engine::SceneObject* object = target.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

Engine::Transform* DestinationArrow::Visual() const {
    Engine::SceneObject* object = visualTransform.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void DestinationArrow::SetTarget(Engine::Transform* newTarget, bool show) {
    target = newTarget != nullptr ? &newTarget->GetObject() : nullptr;
    alwaysShow = show;
}

void DestinationArrow::SetVisualOffset(float offset) {
    if (Engine::Transform* visual = Visual()) {
        // Zero is a valid offset and is applied as such. The local x is reset to 0 and y is kept.
        visual->SetLocalPosition({0, visual->LocalPosition().y, offset >= 0 ? offset : defaultVisualOffset});
    }
}

void DestinationArrow::Show() {
    GetObject().SetActive(true);
    isShowed = true;
    if (Engine::Transform* visual = Visual()) {
        // Drops a running shrink first; otherwise two tweens would pull the same scale in opposite
        // directions.
        Engine::Tweens::Kill(*visual);
        Engine::Tweens::Scale(*visual, 1.0f, appearingTime).SetDelay(SHOW_DELAY);
    }
}

void DestinationArrow::Hide() {
    isShowed = false;
    if (Engine::Transform* visual = Visual()) {
        Engine::Tweens::Kill(*visual);
        Engine::Tweens::Scale(*visual, 0.0f, appearingTime);
    }
    target = nullptr;
}

Engine::Transform* DestinationArrow::PlayerTransform() {
    if (unit.Value() == nullptr) {
        RefreshUnit();
    }
    return UnitPart::UnitExtensions::GetActiveTransform(unit);
}

void DestinationArrow::LateUpdate() {
    // A hidden arrow without alwaysShow stops here until Show is called, so moving away from the
    // target again does not bring it back.
    if (!alwaysShow && !isShowed) {
        return;
    }
    Engine::Transform* goal = Target();
    if (goal == nullptr) {
        // Once hidden, hiding again would restart the shrink every frame and never let it finish.
        if (isShowed) {
            Hide();
        }
        return;
    }
    Engine::Transform* player = PlayerTransform();
    if (player == nullptr) {
        return;  // nobody to guide until the player has a unit again
    }
    const Engine::Vector3 d = goal->Position() - player->Position();
    if (d.SqrMagnitude() > sqrDistanceToHide) {
        if (!isShowed) {
            Show();
        }
    } else if (isShowed && !alwaysShow) {
        // The local goal stays valid after Hide clears the member, so the arrow still follows and
        // turns for the rest of this frame.
        Hide();  // arrived: the guidance ends here
    }
    Engine::Transform& self = GetTransform();
    self.SetPosition(player->Position() + groundOffset);
    const float length = d.Magnitude();
    Engine::Vector3 direction = length > MIN_LENGTH ? d / length : Engine::Vector3::Zero();
    // Flattening happens after normalising, so height shortens the vector: an offset of (3, 4, 0)
    // becomes (0.6, 0.8, 0) and then (0.6, 0, 0).
    direction.y = 0;
    const Engine::Vector3 forward = self.Forward();
    // Moves a share of the way each frame: a 0.02 s frame at speed 2 covers 4% of the gap, and the
    // clamp stops a long frame from overshooting.
    const Engine::Vector3 turned =
        forward + (direction - forward) * Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * lerpSpeed);
    // Opposite vectors can cancel out halfway, and a target on the player's spot gives a zero
    // direction; the old heading is kept when nothing usable remains.
    if (turned.SqrMagnitude() > MIN_LENGTH * MIN_LENGTH) {
        self.SetForward(turned);
    }
}

}  // namespace MainProject
