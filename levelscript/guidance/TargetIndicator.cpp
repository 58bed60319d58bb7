/*
 * Applies a pointer's look from data held on the component: a skin swaps sprites and colours, a
 * type switches groups of objects, and a rotation turns one part. The setters don't depend on each
 * other, and a missing image, object or animator is skipped. Awake must have run before a type is
 * set, or the blink flag reaches no animator.
 */
#include "levelscript/guidance/TargetIndicator.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"

namespace MainProject {

TOWNHOLD_COMPONENT(TargetIndicator);

void TargetIndicator::Awake() {
    selfAnimator = GetObject().GetComponent<Engine::Animator>();
}

void TargetIndicator::SetSkin(TargetIndicatorSkin skin) {
    for (const Skins& entry : skins) {
        if (entry.Skin != skin) {
            continue;
        }
        // Stored only once an entry matches, so an unknown skin leaves both the look and the
        // reported skin as they were.
        currentSkin = skin;
        if (Engine::Image* image = rotetableImage.Get()) {
            image->Sprite = entry.RotetableSprite;
        }
        if (Engine::Image* image = iconImage.Get()) {
            image->Sprite = entry.IconSprite;
            image->Color = entry.IconColor;
        }
        if (Engine::Image* image = targetIconImage.Get()) {
            image->Color = entry.TargetIconColor;
        }
        return;
    }
}

void TargetIndicator::SetActiveType(TargetIndicatorType type) {
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->SetBool(BLINK_PARAMETER, type == TargetIndicatorType::Arrow);
    }
    // activeType starts as Arrow, so a first call with Arrow stops here and the objects keep the
    // state they had.
    if (type == activeType) {
        return;
    }
    activeType = type;
    for (const IndicatorTypeWithSprite& entry : indicators) {
        for (const Engine::Ref<Engine::SceneObject>& object : entry.ActiveObjects) {
            if (Engine::SceneObject* shown = object.Get()) {
                shown->SetActive(entry.Type == type);
            }
        }
    }
}

void TargetIndicator::SetRotation(Engine::Quaternion rotation) {
    if (Engine::SceneObject* part = rotateablePart.Get()) {
        part->GetTransform().SetRotation(rotation);
    }
}

}  // namespace MainProject
