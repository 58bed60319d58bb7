/*
 * Builds the run report's guidance data as JSON, read from the live scene whenever the report asks
 * for it. A launch hook hands the section function to the report. That function takes the arrow
 * and the route guide from helpers and reads the indicator and the finger from the HUD itself.
 * Lookups pass a null along instead of failing, so a lacking part ends as a JSON null under its
 * own key. The code keeps no state and changes nothing in the game.
 */
#include "levelscript/guidance/GuidanceReport.h"

#include "frame/context/InGameContext.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/guidance/DestinationArrow.h"
#include "levelscript/guidance/GPSController.h"
#include "levelscript/guidance/TargetIndicator.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FingerPanel.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/runner/RunReport.h"

namespace MainProject {
namespace {

// Registers the function, not its result, so the scene is read when the section is wanted and not
// at launch.
void AddGuidanceReport() {
    Engine::RunReport::SetSection("guidance", &GuidanceReportSection);
}

Engine::Json NameOf(const Engine::Transform* transform) {
    return transform != nullptr ? Engine::Json(transform->GetObject().Name()) : Engine::Json();
}

Engine::Json ArrowSection() {
    const ArrowController* controller =
        InGameContext::Current != nullptr ? InGameContext::Current->ArrowController.Get() : nullptr;
    const DestinationArrow* arrow = controller != nullptr ? controller->Arrow() : nullptr;
    if (arrow == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    // Both tests are needed: an arrow that calls itself showed under a switched-off parent is not
    // on screen and reads false.
    section["shown"] = arrow->GetObject().IsActiveInHierarchy() && arrow->IsShowed();
    section["target"] = NameOf(arrow->Target());
    return section;
}

Engine::Json GpsSection() {
    // Found by type in the scene, not through the level context as the arrow is.
    const GPSController* gps = Engine::Find::FirstObjectOfType<GPSController>();
    if (gps == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    section["target"] = NameOf(gps->Target());
    section["route"] = gps->RouteNames();
    const Engine::Transform* marker = gps->Marker();
    // The controller makes its marker on waking, so one that has not woken yet reports a null
    // position.
    if (marker != nullptr) {
        const Engine::Vector3 at = marker->Position();
        section["marker"] = Engine::Json::array({at.x, at.y, at.z});
    } else {
        section["marker"] = Engine::Json();
    }
    return section;
}

const char* TypeName(TargetIndicatorType type) {
    return type == TargetIndicatorType::Box ? "Box" : "Arrow";
}

const char* SkinName(TargetIndicatorSkin skin) {
    switch (skin) {
        case TargetIndicatorSkin::Fire:
            return "Fire";
        case TargetIndicatorSkin::Sign:
            return "Sign";
        // Leaves the switch for the shared return, so a value outside the enum reads "Bandit" too
        // and each path returns a string.
        case TargetIndicatorSkin::Bandit:
            break;
    }
    return "Bandit";
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddGuidanceReport);

Engine::Json GuidanceReportSection() {
    // Outside a level the whole section is null, not an object of nulls, so a reader must test the
    // section before its keys.
    if (InGameContext::Current == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    section["arrow"] = ArrowSection();
    section["gps"] = GpsSection();
    const UiPart::UiInGame* hud = InGameContext::Current->UiInGame.Get();
    const UiPart::TargetIndicatorPanel* panel = hud != nullptr ? hud->TargetIndicatorPanel() : nullptr;
    const TargetIndicator* indicator = panel != nullptr ? panel->Indicator() : nullptr;
    if (panel != nullptr) {
        Engine::Json entry = Engine::Json::object();
        // Reported even when the panel has no indicator; only type and skin turn null then.
        entry["shown"] = panel->IsActive();
        entry["type"] =
            indicator != nullptr ? Engine::Json(TypeName(indicator->ActiveType())) : Engine::Json();
        entry["skin"] =
            indicator != nullptr ? Engine::Json(SkinName(indicator->CurrentSkin())) : Engine::Json();
        section["indicator"] = entry;
    } else {
        section["indicator"] = Engine::Json();
    }
    const UiPart::FingerPanel* finger = hud != nullptr ? hud->FingerPanel() : nullptr;
    if (finger != nullptr) {
        Engine::Json entry = Engine::Json::object();
        entry["shown"] = finger->GetObject().IsActiveInHierarchy();
        section["finger"] = entry;
    } else {
        section["finger"] = Engine::Json();
    }
    return section;
}

}  // namespace MainProject
