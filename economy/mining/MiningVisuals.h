#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/Json.h"

namespace Engine {
class ReadContext;
class SceneObject;
}  // namespace Engine

namespace MainProject {

/// One damage step of a resource node: shown while the health is at most `MaxHealth` and above the
/// next step's.
struct StepVisualInfo {
    float MaxHealth = 0;                                              ///< health points, >= 0
    Engine::Ref<Engine::SceneObject> Visual;                          ///< the step's look; may be unset
    std::vector<Engine::Ref<Engine::SceneObject>> AdditionalVisuals;  ///< shown and hidden with it

    template <class V>
    void VisitFields(V& visit) {
        visit("MaxHealth", MaxHealth);
        visit("Visual", Visual);
        visit("AdditionalVisuals", AdditionalVisuals);
    }
};

/// One damage step of one part of an assembled node.
struct AssembledVisualInfo {
    float MaxHealth = 0;                                    ///< the part's health points, >= 0
    std::vector<Engine::Ref<Engine::SceneObject>> Visuals;  ///< the step's looks

    template <class V>
    void VisitFields(V& visit) {
        visit("MaxHealth", MaxHealth);
        visit("Visuals", Visuals);
    }
};

/// A whole-number range with both ends included, authored as [min, max].
struct ItemCountRange {
    int x = 1;  ///< the least count
    int y = 1;  ///< the greatest count, >= x for a sound range

    static bool ReadFrom(const Engine::Json& json, ItemCountRange& out, Engine::ReadContext& context);
};

}  // namespace MainProject
