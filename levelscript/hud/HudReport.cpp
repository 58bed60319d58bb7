/*
 * Builds a JSON snapshot of the level's HUD for run reports. A launch hook hands
 * `HudReportSection` to the report under the key "hud"; when called, it takes the HUD root from
 * the current level context and gathers one value from each helper. The health bars come from the
 * panel the root has found, while the counters, the wanted warning, the portrait and the team
 * switch are looked up in the scene by type. A missing part does not stop the rest: its helper
 * answers with an empty array, false or null.
 */
#include "levelscript/hud/HudReport.h"

#include "frame/context/InGameContext.h"
#include "frame/currency/CurrencyType.h"
#include "frame/objects/PauseController.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/HealthBar.h"
#include "levelscript/hud/HealthBarPanel.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/teams/ChangeTeamsButton.h"
#include "levelscript/hud/widgets/CountableCurrencyPanel.h"
#include "levelscript/hud/widgets/UiUnitPortrait.h"
#include "levelscript/hud/widgets/WantedPanel.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/runner/RunReport.h"
#include "platform/ui/graphics/Sprite.h"

namespace MainProject::UiPart {
namespace {

void AddHudReport() {
    Engine::RunReport::SetSection("hud", &HudReportSection);
}

// Takes the HUD by reference because the caller has already ruled out a null root. Without a panel
// the result is an empty array, so a reader can loop over it either way.
Engine::Json HealthBarsSection(const UiInGame& hud) {
    Engine::Json bars = Engine::Json::array();
    const HealthBarPanel* panel = hud.HealthBarPanel();
    if (panel == nullptr) {
        return bars;
    }
    for (const HealthBarPanel::HealthBarInfo& info : panel->ActiveInfos()) {
        // Either reference can be empty on its own, so each field has its own fallback: a lost
        // target gives a null "unit", a lost bar gives "visible" false and both fills 0.
        const HealthUI::HealthBar* bar = info.HealthBar.Get();
        const Engine::SceneObject* target = info.TargetTransform.Get();
        Engine::Json entry = Engine::Json::object();
        entry["unit"] = target != nullptr ? Engine::Json(target->Name()) : Engine::Json();
        entry["visible"] = bar != nullptr && bar->GetObject().IsActiveInHierarchy();
        entry["line"] = bar != nullptr ? bar->LineFill() : 0.0f;
        entry["trail"] = bar != nullptr ? bar->TrailFill() : 0.0f;
        bars.push_back(entry);
    }
    return bars;
}

Engine::Json CountersSection() {
    Engine::Json counters = Engine::Json::array();
    // The `true` brings in inactive objects as well, so a counter that is switched off is still
    // listed with its last shown value.
    for (const GameUI::Panels::CountableCurrencyPanel* counter :
         Engine::Find::ObjectsOfType<GameUI::Panels::CountableCurrencyPanel>(true)) {
        Engine::Json entry = Engine::Json::object();
        entry["currency"] = CurrencyTypeName(counter->Currency());
        entry["shown"] = counter->ShownValue();
        counters.push_back(entry);
    }
    return counters;
}

bool WantedShown() {
    for (const WantedPanel* panel : Engine::Find::ObjectsOfType<WantedPanel>(true)) {
        // An active panel is not enough: it must also have a current wanted entry, so a panel left
        // on with nothing to warn about does not count. One match settles the answer.
        if (panel->GetObject().IsActiveInHierarchy() && panel->ActiveWanted() != nullptr) {
            return true;
        }
    }
    return false;
}

// The portrait's picture, as its asset path; null without a portrait or a picture.
Engine::Json PortraitShown() {
    const auto* portrait = Engine::Find::FirstObjectOfType<UiUnitPortrait>(true);
    const Engine::Sprite* sprite = portrait != nullptr ? portrait->Shown() : nullptr;
    return sprite != nullptr ? Engine::Json(sprite->Path()) : Engine::Json();
}

Engine::Json TeamSwitchSection() {
    const GameUI::ChangeTeamsButton* button =
        Engine::Find::FirstObjectOfType<GameUI::ChangeTeamsButton>(true);
    // Null rather than an object full of falses, so a reader can tell a level without the switch
    // from one where the switch is hidden.
    if (button == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    section["shown"] = button->GetObject().IsActiveInHierarchy();
    section["allies"] = button->ShowsAllies();
    section["changes"] = button->RelationChanges();
    section["explanationOpen"] = button->ExplanationOpen();
    const PauseController* pause =
        InGameContext::Current != nullptr ? InGameContext::Current->PauseController.Get() : nullptr;
    // Also false when the context has no pause controller, so false alone does not prove that
    // there is one.
    section["paused"] = pause != nullptr && pause->IsPaused();
    return section;
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(AddHudReport);

Engine::Json HudReportSection() {
    const UiInGame* hud =
        InGameContext::Current != nullptr ? InGameContext::Current->UiInGame.Get() : nullptr;
    // A missing context and a missing HUD give the same null. A HUD that merely lacks some parts
    // still gives an object with all five keys.
    if (hud == nullptr) {
        return Engine::Json();
    }
    Engine::Json section = Engine::Json::object();
    section["healthBars"] = HealthBarsSection(*hud);
    section["counters"] = CountersSection();
    section["wanted"] = WantedShown();
    section["teamSwitch"] = TeamSwitchSection();
    section["portrait"] = PortraitShown();
    return section;
}

}  // namespace MainProject::UiPart
