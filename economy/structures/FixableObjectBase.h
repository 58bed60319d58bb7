#pragma once

#include "economy/structures/HealthObjectBase.h"
#include "frame/currency/CurrencyType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

class FixableZone;

/// A structure the player can repair: while it is below full health it shows a pooled repair zone in
/// front of itself, in which the player pays `Currency` to heal it. The level script can hide the zone
/// (`ForceDeactivate`), show it again (`ForceActivate`) and wait for `IsFixed` through `OnChanged`.
class FixableObjectBase : public HealthObjectBase {
public:
    /// Raised after every health change has been handled (zone shown, hidden or repriced).
    Engine::Event<> OnChanged;

    /// Current health at or above the maximum; a structure without a health counts as fixed.
    bool IsFixed() const;
    /// What a repair costs.
    CurrencyType RepairCurrency() const { return currency; }
    /// The price of a repair from zero to full health, currency units, >= 1.
    int FullHealCurrency() const { return fullHealCurrency; }
    /// The repair zone shown now; null when none.
    FixableZone* CurrentZone() const { return fixableZone.Get(); }
    bool IsForceDeactivated() const { return forceDeactivated; }

    /// Lets the repair show again and, when the structure is damaged, shows a new zone.
    void ForceActivate();
    /// Removes the zone at once (no shrink; it is forgotten) and keeps the repair hidden.
    void ForceDeactivate();

    void Start() override;

    template <class V>
    void VisitFields(V& visit) {
        HealthObjectBase::VisitFields(visit);
        visit("Currency", currency);
        visit("FullHealCurrency", fullHealCurrency);
        visit("buildOffset", buildOffset);
        visit("templateObject", templateObject);
        visit("forceDeactivated", forceDeactivated);
        visit("currencyTargetTransform", currencyTargetTransform);
    }

protected:
    void HealthOnOnChange(const UnitPart::HealthChangeEvent& change) override;
    /// Shows a zone while damaged and removes it once whole; nothing while hidden by the script.
    void UpdateFixableZone();

    CurrencyType currency = CurrencyType::Money;
    int fullHealCurrency = 20;    // currency units for a repair from 0 to full, >= 1
    Engine::Vector3 buildOffset;  // from the structure's world position to the zone's, metres
    Engine::TemplateRef<FixableZone> templateObject;
    Engine::Ref<FixableZone> fixableZone;
    bool forceDeactivated = false;
    Engine::Ref<Engine::SceneObject> currencyTargetTransform;  // where repair visuals land; unset: the zone
};

}  // namespace MainProject
