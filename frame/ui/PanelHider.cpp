/*
 * Fades a canvas group towards a target decided by one question: does the set of owners hold
 * anyone? Changes to that set, to the interactable switch or to the object's enabled state end in
 * a refresh, which compares the group with its target and starts a routine if they differ. The
 * wake must come first, because a refresh without a group does nothing.
 */
#include "frame/ui/PanelHider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace Shared::Helpers::UI {

TOWNHOLD_COMPONENT(PanelHider);

void PanelHider::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (startFromHiden && canvasGroup) {
        canvasGroup->Interactable = !disableInteractable;
        canvasGroup->SetAlpha(0.0f);
    }
}

// With no owner hiding it, a group made transparent at the wake starts its fade-in here. Hides
// recorded earlier also take effect now.
void PanelHider::OnEnable() {
    Refresh();
}

void PanelHider::Hide(const Shared::TokenOwner& owner, bool instant) {
    if (!hideTokens.insert(owner).second) {
        return;
    }
    // Stored before the refresh, which may start a routine that reads it. A new owner hiding
    // instantly thus cuts short a fade already running.
    instantHide = instant;
    Refresh();
}

void PanelHider::Show(const Shared::TokenOwner& owner, bool instant) {
    if (hideTokens.erase(owner) == 0) {
        return;
    }
    instantShow = instant;
    Refresh();
}

void PanelHider::SetDisableInteractable(bool value) {
    disableInteractable = value;
    Refresh();
}

bool PanelHider::IsFullShowed() const {
    return canvasGroup && canvasGroup->Alpha() >= 1.0f;
}

void PanelHider::Refresh() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    if (!GetObject().IsActiveInHierarchy()) {
        // No routine can run on an inactive object; the group is simply where it should be when it shows up.
        ApplyTargetState();
        return;
    }
    // A routine picks its direction once, at its start, so the old one must end or two fades would
    // pull the alpha opposite ways.
    StopAllRoutines();
    const bool settled = HasHideTokens()
                             ? group->Interactable != disableInteractable && group->Alpha() <= 0.0f
                             : group->Interactable == disableInteractable && group->Alpha() >= 1.0f;
    if (!settled) {
        StartRoutine(ShowHideRoutine());
    }
}

void PanelHider::ApplyTargetState() {
    if (HasHideTokens()) {
        canvasGroup->Interactable = !disableInteractable;
        canvasGroup->SetAlpha(0.0f);
    } else {
        canvasGroup->Interactable = true;
        canvasGroup->SetAlpha(1.0f);
    }
}

Engine::Routine PanelHider::ShowHideRoutine() {
    if (HasHideTokens()) {
        canvasGroup->Interactable = !disableInteractable;
        if (instantHide) {
            canvasGroup->SetAlpha(0.0f);
            co_return;
        }
        co_await Engine::WaitFrame{};
        while (Engine::CanvasGroup* group = canvasGroup.Get()) {
            group->Interactable = !disableInteractable;
            // Starts from the current alpha, so a reversed fade doesn't jump. At speed 2 a 0.02 s
            // frame takes off 0.04, and a full fade lasts half a second.
            group->SetAlpha(group->Alpha() - Engine::Time::DeltaTime() * speed);
            if (group->Alpha() <= 0.0f) {
                co_return;
            }
            co_await Engine::WaitFrame{};
        }
        co_return;
    }
    if (instantShow) {
        canvasGroup->Interactable = true;
        canvasGroup->SetAlpha(1.0f);
        co_return;
    }
    co_await Engine::WaitFrame{};
    while (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(group->Alpha() + Engine::Time::DeltaTime() * speed);
        if (group->Alpha() >= 1.0f) {
            // Controls wait for full opacity here, whereas a hide sets their state before its
            // first fading frame.
            group->Interactable = true;
            group->SetAlpha(1.0f);
            co_return;
        }
        co_await Engine::WaitFrame{};
    }
}

}  // namespace Shared::Helpers::UI
