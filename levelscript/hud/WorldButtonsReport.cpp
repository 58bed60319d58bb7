/*
 * Reports where the HUD's world buttons are on the screen and who asked for them. A launch hook
 * registers `WorldButtonsSection` under "worldButtons"; when called, it walks the active records
 * of the HUD's `UiInteraction` and turns each button's rectangle into a screen fraction. Without a
 * context, a HUD or that component the result is an empty array.
 */
#include "frame/context/InGameContext.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/UiInteraction.h"
#include "platform/core/Component.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/runner/RunReport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"

namespace MainProject {
namespace {

// Owners are stored as plain engine objects, so the dynamic type decides: a component gives the
// name of the object it sits on, a scene object its own. A null owner fails both casts and gives
// an empty string, as does an object of another kind.
std::string OwnerName(const Engine::EngineObject* owner) {
    if (const auto* component = dynamic_cast<const Engine::Component*>(owner)) {
        return component->GetObject().Name();
    }
    if (const auto* object = dynamic_cast<const Engine::SceneObject*>(owner)) {
        return object->Name();
    }
    return "";
}

// "worldButtons": the shown world buttons, each with its owner's object and the centre of the button as
// fractions of the screen from its top-left corner, as input files give touches.
Engine::Json WorldButtonsSection() {
    Engine::Json buttons = Engine::Json::array();
    UiPart::UiInGame* hud = InGameContext::Current != nullptr ? InGameContext::Current->UiInGame : nullptr;
    const UiPart::UiWorldButtons* shown = hud != nullptr ? hud->UiInteraction() : nullptr;
    if (shown == nullptr) {
        return buttons;
    }
    // Held to at least 1, so a screen that reports a size of 0 does not lead to a division by
    // zero.
    const float width = static_cast<float>(std::max(1, Engine::Screen::Width()));
    const float height = static_cast<float>(std::max(1, Engine::Screen::Height()));
    for (const UiPart::UiWorldButtons::ButtonInfo& info : shown->ActiveButtons()) {
        Engine::Button* button = info.Button.Get();
        auto* rect = button != nullptr ? button->GetObject().GetComponent<Engine::RectTransform>() : nullptr;
        // Buttons without a rectangle are left out, so the array can be shorter than the list of
        // active buttons.
        if (rect == nullptr) {
            continue;
        }
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre.
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        // The corners are taken as pixels with y growing upwards, hence the flip. On a 1000 by 500
        // screen a centre at (250, 100) gives 0.25 and 1 - 0.2 = 0.8.
        buttons.push_back({{"owner", OwnerName(info.AssociatedObject.Get())},
                           {"screen", {centre.x / width, 1.0f - centre.y / height}}});
    }
    return buttons;
}

void AddWorldButtonsReport() {
    Engine::RunReport::SetSection("worldButtons", &WorldButtonsSection);
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddWorldButtonsReport);

}  // namespace MainProject
