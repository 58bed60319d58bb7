/*
 * Turns a unit's movement, health events and requested actions into animator parameters. Start
 * gathers the references, LateUpdate then eases the measured speed into the state machine, and the
 * request methods set triggers and bools directly, doing nothing when there is no animator. The
 * health subscription made in Start is ended in OnDestroy.
 */
#include "units/animation/AnimationControllerBase.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"
#include "units/animation/UnitAnimatorParameters.h"

namespace MainProject::UnitPart {

namespace Parameters = UnitAnimatorParameters;

namespace {

// Lengths must match too, since both ends are passed: "Custom" equals "custom", "custom2" does
// not.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative char values, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void AnimationControllerBase::Start() {
    moveController = GetComponent<IUnitMoveController>();
    if (!animator) {
        animator = GetComponentInChildren<Engine::Animator>();
    }
    // Health is optional; the reference is kept so that OnDestroy leaves the same event.
    if (IHealth* found = GetComponent<IHealth>()) {
        health = found;
        found->OnChange().Subscribe(this, &AnimationControllerBase::OnHealthChange);
    }
}

void AnimationControllerBase::OnEnable() {
    // Both values go back to rest together, or the first frames after enabling would ease out of
    // an old motion.
    Speed = 0.0f;
    speedCurrentVelocity = 0.0f;
}

void AnimationControllerBase::LateUpdate() {
    // UpdateSpeed and its override dereference both references unchecked, so this test is their
    // precondition.
    if (animator && moveController) {
        UpdateSpeed();
    }
}

void AnimationControllerBase::UpdateSpeed() {
    // The magnitude has no direction: walking backwards at 3 also gives 3.
    const float target = moveController->Velocity().Magnitude();
    Speed = Engine::Mathf::SmoothDamp(Speed, target, speedCurrentVelocity, SPEED_SMOOTH_TIME,
                                      Engine::Mathf::Infinity, Engine::Time::DeltaTime());
    animator->SetFloat(Parameters::SPEED, Speed);
}

void AnimationControllerBase::OnDestroy() {
    if (IHealth* heard = health.Get()) {
        heard->OnChange().Unsubscribe(this, &AnimationControllerBase::OnHealthChange);
    }
}

void AnimationControllerBase::OnHealthChange(const HealthChangeEvent& change) {
    // A hit fully absorbed by death protection still flinches: it is a damage all the same.
    if (change.Type == HealthChangeEventType::Damage && animator) {
        animator->SetTrigger(Parameters::GET_HIT);
    }
}

void AnimationControllerBase::DoParkour() {
    if (animator) {
        animator->SetTrigger(Parameters::PARKOUR);
    }
}

void AnimationControllerBase::StartClimb() {
    if (animator) {
        // A StopClimb still pending from earlier could end the new climb at once.
        animator->ResetTrigger(Parameters::STOP_CLIMB);
        animator->SetTrigger(Parameters::CLIMB);
    }
}

void AnimationControllerBase::StopClimb() {
    if (animator) {
        // Likewise, a Climb not yet consumed must not start after the stop.
        animator->ResetTrigger(Parameters::CLIMB);
        animator->SetTrigger(Parameters::STOP_CLIMB);
    }
}

void AnimationControllerBase::StartHiding() {
    if (animator) {
        animator->SetBool(Parameters::HIDE, true);
    }
}

void AnimationControllerBase::StopHiding() {
    if (animator) {
        animator->SetBool(Parameters::HIDE, false);
    }
}

void AnimationControllerBase::EnterCar() {
    if (animator) {
        animator->SetTrigger(Parameters::ENTER_CAR);
    }
}

void AnimationControllerBase::StartSit() {
    if (animator) {
        animator->SetBool(Parameters::SIT, true);
    }
}

void AnimationControllerBase::StopSit() {
    if (animator) {
        animator->SetBool(Parameters::SIT, false);
    }
}

void AnimationControllerBase::ResetOffsets() {
    if (Engine::Animator* machine = animator.Get()) {
        Engine::Transform& transform = machine->GetTransform();
        // These are local values, so the object lands exactly on its parent wherever the unit
        // stands.
        transform.SetLocalPosition(Engine::Vector3::Zero());
        transform.SetLocalRotation(Engine::Quaternion::Identity());
    }
}

void AnimationControllerBase::PlayCustomClip(const Engine::AnimationClip* clip, bool immediatelly) {
    Engine::Animator* machine = animator.Get();
    if (clip == nullptr || machine == nullptr) {
        return;
    }
    if (!overridesTaken) {
        // The animator keeps its overrides itself; what is left to do once is finding the clip to replace.
        overridesTaken = true;
        for (const Engine::AnimationClip* authored : machine->Clips()) {
            if (authored != nullptr && EqualsIgnoringCase(authored->Name(), Parameters::CUSTOM_CLIP)) {
                // The loop runs on after a match, so the last matching clip wins.
                originalCustomClip = authored;
            }
        }
    }
    if (originalCustomClip == nullptr) {
        return;
    }
    // The key is the clip's own spelling, which may differ in case from CUSTOM_CLIP. The override
    // is in place before the bool can lead into the state.
    machine->SetOverride(originalCustomClip->Name(), clip);
    machine->SetBool(Parameters::CUSTOM, true);
    if (immediatelly) {
        machine->Play(Parameters::CUSTOM, -1, 0.0f);
    }
}

void AnimationControllerBase::StopCustomClip() {
    if (animator) {
        // The override stays set; the next PlayCustomClip replaces it.
        animator->SetBool(Parameters::CUSTOM, false);
    }
}

}  // namespace MainProject::UnitPart
