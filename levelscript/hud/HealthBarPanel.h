#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace MainProject::UnitPart {
class IHealth;
class IUnit;
}  // namespace MainProject::UnitPart

namespace MainProject::UiPart {

namespace HealthUI {
class HealthBar;
}

/// The HUD's floating health bars over hurt units. Bars are recycled per template: a bar given back is
/// switched off and waits on its template's stack for the next unit that asks.
class HealthBarPanel : public Engine::Component {
public:
    struct HealthBarInfo {
        Engine::Ref<HealthUI::HealthBar> HealthBar;
        Engine::Ref<UnitPart::IHealth> Health;
        Engine::Ref<UnitPart::IUnit> Unit;
        Engine::Ref<Engine::SceneObject> TargetTransform;  ///< the health's object; its position is followed
        Engine::Vector3 Offset;                            ///< added to the target's position, world metres
    };

    /// A bar for the health, pinned `offset` (world space, metres) above it. The unit decides the template
    /// (its type's custom bar, else the default) and whether the bar may show; without a unit (a fence's
    /// health) there is no bar.
    void Add(UnitPart::IHealth* health, UnitPart::IUnit* unit, Engine::Vector3 offset);
    /// Gives back the bar of the first record of that very health; nothing when there is none.
    void Remove(UnitPart::IHealth* health);

    /// The records, in the order they were added.
    const std::vector<HealthBarInfo>& ActiveInfos() const { return activeInfos; }
    /// Free bars made from `source` and waiting for reuse.
    size_t CachedCount(const Engine::Template* source) const;

    void Awake() override;
    /// Shows the bars of hurt, available units and pins them over their units, after these moved.
    void LateUpdate() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("defaultHealthBarTemplate", defaultHealthBarTemplate);
        visit("root", root);
    }

private:
    HealthUI::HealthBar* TakeBar(const Engine::Template& source);
    void GiveBack(HealthUI::HealthBar& bar);
    static bool ShouldShow(const HealthBarInfo& info, const HealthUI::HealthBar& bar);

    Engine::TemplateRef<HealthUI::HealthBar> defaultHealthBarTemplate;  ///< for units without their own
    Engine::Ref<Engine::RectTransform> root;  ///< parent of every bar and the rectangle they are pinned in
    Engine::Ref<Engine::Camera> camera;       ///< the main camera when the panel woke
    std::vector<HealthBarInfo> activeInfos;
    std::unordered_map<const Engine::Template*, std::vector<Engine::Ref<HealthUI::HealthBar>>> caches;
    std::unordered_map<Engine::Ref<HealthUI::HealthBar>, const Engine::Template*> inverseMap;
};

}  // namespace MainProject::UiPart
