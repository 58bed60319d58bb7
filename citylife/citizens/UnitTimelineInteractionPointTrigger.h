#pragma once

#include <memory>

#include "citylife/citizens/UnitTimelineInteractionPoint.h"
#include "frame/units/IUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"
#include "platform/ui/controls/Button.h"
#include "units/interactions/InteractionBase.h"

namespace MainProject {

/// The zone in front of a cutscene spot the player starts by hand (a door): while the player's unit stands
/// in it and the spot accepts it, a world button over the zone plays the spot's cutscene. With
/// `UseOneTime` the zone switches its shape off at the first click and never offers the button again.
class UnitTimelineInteractionPointTrigger : public Engine::Component {
public:
    /// Height of the button over the zone, metres.
    static constexpr float BUTTON_HEIGHT = 1.0f;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    /// The unit the button is shown for; null when none.
    UnitPart::IUnit* CurrentUnit() const { return currentUnit.Get(); }
    /// The shown button; null when none.
    Engine::Button* ShownButton() const { return button.Get(); }
    const std::shared_ptr<InteractionBase>& CurrentInteraction() const { return currentInteraction; }

    template <class V>
    void VisitFields(V& visit) {
        visit("buttonTemplate", buttonTemplate);
        visit("unitTimelineInteractionPoint", unitTimelineInteractionPoint);
        visit("UseOneTime", UseOneTime);
        visit("showHelpFinger", showHelpFinger);
    }

private:
    bool IsRunning() const;
    void OnButtonClick();
    void HideFinger() const;

    Engine::TemplateRef<Engine::Button> buttonTemplate;
    Engine::Ref<UnitTimelineInteractionPoint> unitTimelineInteractionPoint;  // the spot it starts
    bool UseOneTime = true;       // the button is offered until the first click only
    bool showHelpFinger = false;  // the tutorial finger points at the button
    Engine::Ref<UnitPart::IUnit> currentUnit;
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<InteractionBase> currentInteraction;
};

}  // namespace MainProject
