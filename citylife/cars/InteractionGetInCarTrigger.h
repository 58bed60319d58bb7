#pragma once

#include "citylife/cars/ICarGetInTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace Engine {
class Button;
class Collider;
}  // namespace Engine

namespace MainProject {

class ICar;
namespace UnitPart {
class IUnit;
}

/// The get-in zone on a child of a car: a unit that may drive walking into it gets in at once
/// (`AutoEnter`), or is shown a world button over the car that gets it in. Switched off, it ignores
/// everyone.
class InteractionGetInCarTrigger : public Engine::Component, public ICarGetInTrigger {
public:
    /// Height of the button over the trigger, metres.
    static constexpr float BUTTON_HEIGHT = 1.0f;

    bool AutoEnter = false;  ///< enter without a button

    /// Raised with true and the button when one is shown, with false and null when it is taken away.
    Engine::Event<bool, Engine::Button*> OnButtonShowed;

    /// Enables or disables this component (the car hides it while someone drives).
    void SetVisualActiveState(bool state) override { SetEnabled(state); }

    ICar* TargetCar() const { return targetCar.Get(); }
    /// The unit the button is shown for; null when none.
    UnitPart::IUnit* CurrentUnit() const { return currentUnit.Get(); }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("AutoEnter", AutoEnter);
        visit("buttonTemplate", buttonTemplate);
    }

private:
    /// The set car, else the first among the parents (looked for again while there is none).
    ICar* FindCar();
    void ShowButton(UnitPart::IUnit& unit);
    void RemoveButton();
    void OnButtonClick();

    Engine::Ref<ICar> targetCar;
    Engine::TemplateRef<Engine::Button> buttonTemplate;
    Engine::Ref<UnitPart::IUnit> currentUnit;
};

}  // namespace MainProject
