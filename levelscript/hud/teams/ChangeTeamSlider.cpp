/*
 * Swaps the knob's icon and moves the knob to the anchor of the given relation, by a jump or a
 * timed slide.
 */
#include "levelscript/hud/teams/ChangeTeamSlider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"

namespace GameUI {

TOWNHOLD_COMPONENT(ChangeTeamSlider);

void ChangeTeamSlider::SetState(bool isAlly, bool forced) {
    if (Engine::Image* icon = sliderIcon.Get()) {
        icon->Sprite = isAlly ? allySprite : enemiesSprite;
    }
    Engine::SceneObject* knob = slider.Get();
    const Engine::SceneObject* anchor = isAlly ? leftAnchor.Get() : rightAnchor.Get();
    if (knob == nullptr) {
        return;
    }
    // Stops an earlier slide first, or it would keep pulling the knob towards the old side after a
    // jump or a reversal.
    Engine::Tweens::Kill(knob->GetTransform());
    if (anchor == nullptr) {
        return;
    }
    const Engine::Vector3 goal = anchor->GetTransform().Position();
    if (forced) {
        knob->GetTransform().SetPosition(goal);
    } else {
        // The time is fixed whatever the distance, so a slide reversed halfway covers the shorter
        // way back more slowly.
        Engine::Tweens::Move(knob->GetTransform(), goal, MOVE_TIME);
    }
}

}  // namespace GameUI
