/*
 * Fades a panel in and out through the alpha of a canvas group, or leaves the fading to a
 * PanelHider when the panel has one. Without a hider, Show switches the object on and then fades
 * to 1, while Hide fades to 0 and switches the object off once the fade completes. Fades are tied
 * to the group, so either call can stop the one before it.
 */
#include "frame/ui/CanvasGroupPanel.h"

#include "frame/ui/PanelHider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace GameUI::Panels {

TOWNHOLD_COMPONENT(CanvasGroupPanel);

namespace {

Engine::TweenHandle FadeTo(const Engine::Ref<Engine::CanvasGroup>& group, float alpha, float duration) {
    // Both callbacks recheck the reference on each call, because the group may be destroyed while
    // the tween runs.
    return Engine::Tweens::To([group] { return group ? group->Alpha() : 0.0f; },
                              [group](float value) {
                                  if (group) {
                                      group->SetAlpha(value);
                                  }
                              },
                              alpha, duration, group.Get())
        .SetUpdate(true);
}

}  // namespace

void CanvasGroupPanel::Awake() {
    // Authoring tools fill the group in from the same object; data made without them gets the same here.
    if (!selfCanvas) {
        selfCanvas = GetComponent<Engine::CanvasGroup>();
    }
    panelHider = GetComponent<Shared::Helpers::UI::PanelHider>();
}

bool CanvasGroupPanel::IsInstant() const {
    return appearingTime <= Engine::Mathf::Epsilon;
}

void CanvasGroupPanel::Show() {
    Activate();
    if (Shared::Helpers::UI::PanelHider* hider = panelHider.Get()) {
        hider->Show(this, IsInstant());
        return;
    }
    Engine::CanvasGroup* group = selfCanvas.Get();
    if (group == nullptr) {
        return;
    }
    Engine::Tweens::Kill(group);
    // The time shrinks with the distance left: from alpha 0.25 with an appearingTime of 0.4 the
    // fade takes 0.3.
    FadeTo(selfCanvas, 1.0f, (1.0f - group->Alpha()) * appearingTime);
}

void CanvasGroupPanel::Hide() {
    if (Shared::Helpers::UI::PanelHider* hider = panelHider.Get()) {
        hider->Hide(this, IsInstant());
        return;
    }
    Engine::CanvasGroup* group = selfCanvas.Get();
    if (group == nullptr) {
        Deactivate();
        return;
    }
    Engine::Tweens::Kill(group);
    // The group may sit on another object and outlive the panel.
    const Engine::Ref<CanvasGroupPanel> self(this);
    FadeTo(selfCanvas, 0.0f, group->Alpha() * appearingTime).OnComplete([self] {
        if (self) {
            self->Deactivate();
        }
    });
}

void CanvasGroupPanel::Deactivate() {
    BasePanel::Deactivate();
    if (Engine::CanvasGroup* group = selfCanvas.Get()) {
        // Leaves the group transparent, so the next Show without a hider fades from 0 over the
        // full time.
        group->SetAlpha(0.0f);
    }
}

}  // namespace GameUI::Panels
