#pragma once

#include "platform/core/Component.h"

namespace Engine {

class SceneObject;

/// Fades, locks or lets touches through a whole interface subtree at once. Groups nest: alpha multiplies
/// down the tree and any group that switches interaction or touches off does so for everything below it,
/// up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    bool Interactable = true;         ///< false makes every button, toggle and field below ignore the player
    bool BlocksRaycasts = true;       ///< false lets touches pass through every graphic below
    bool IgnoreParentGroups = false;  ///< true: the groups above this one have no say below it

    /// Opacity of the subtree, 0 (invisible) .. 1.
    float Alpha() const;
    /// Clamped to 0..1.
    void SetAlpha(float value);

    template <class V>
    void VisitFields(V& visit) {
        visit("Alpha", alpha);
        visit("Interactable", Interactable);
        visit("BlocksRaycasts", BlocksRaycasts);
        visit("IgnoreParentGroups", IgnoreParentGroups);
    }

    /// The product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const SceneObject& object);
    /// No enabled group on the object or above it switches interaction off.
    static bool AllowsInteraction(const SceneObject& object);
    /// No enabled group on the object or above it lets touches through.
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float alpha = 1.0f;
};

}  // namespace Engine
