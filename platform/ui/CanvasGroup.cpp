/*
 * Answers how opaque an object is and whether it takes input or touches, by walking from it up
 * through its parents over the enabled groups. The three static queries share that walk and differ
 * in what they gather and when they stop. Nothing is cached, so a changed switch or alpha counts
 * at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/data/TypeRegistry.h"

namespace Engine {

TOWNHOLD_COMPONENT(CanvasGroup);

namespace {

/// Visits the enabled groups from the object upwards until one ignores its parents; `visit` returns false
/// to stop early.
template <class Visit>
void ForEachGroupAbove(const SceneObject& object, Visit visit) {
    std::vector<CanvasGroup*> groups;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        groups.clear();
        at->GetObject().GetComponents(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->IsEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            // Takes effect only after every group on this object has been visited, so a second
            // group beside the ignoring one still counts.
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::Alpha() const {
    return Mathf::Clamp01(alpha);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float product = 1.0f;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; without a group the result stays 1.
        product *= group.Alpha();
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) {
        // Overwriting is enough, because the walk ends at the first refusal.
        allowed = group.Interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
