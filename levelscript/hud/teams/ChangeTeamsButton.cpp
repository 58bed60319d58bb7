/*
 * Flips or forces the relation between two configured teams and mirrors it on the HUD. Presses
 * only write to the team controller; its change event leads to Refresh, which updates the slider,
 * side buttons and icon, so changes from elsewhere take the same path. Start subscribes and draws
 * the first state silently, and OnDestroy unsubscribes before resetting the relations.
 */
#include "levelscript/hud/teams/ChangeTeamsButton.h"

#include "frame/Game.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/teams/AngryInfoPanel.h"
#include "levelscript/hud/teams/ChangeTeamDirectButton.h"
#include "levelscript/hud/teams/ChangeTeamSlider.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Methods.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Image.h"
#include "units/control/UserUnitController.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"

namespace GameUI {

TOWNHOLD_COMPONENT(ChangeTeamsButton);
TOWNHOLD_METHOD(ChangeTeamsButton, ChangeTeams);

void ChangeTeamsButton::Start() {
    // With a named target absent from the scene the switch turns itself off before subscribing, so
    // it never reacts to relation changes. An empty name skips this test.
    if (!customTargetName.empty() && Engine::Find::ObjectByName(customTargetName) == nullptr) {
        GetObject().SetActive(false);
        return;
    }
    for (const Engine::Ref<Panels::ChangeTeamDirectButton>& side : teamButtons) {
        if (Panels::ChangeTeamDirectButton* button = side.Get()) {
            button->Initialize(this);
        }
    }
    listened = Game::TeamController.get();
    if (listened != nullptr) {
        listened->OnTeamRelationsChanged.Subscribe(this, &ChangeTeamsButton::Refresh);
    }
    Refresh();
}

void ChangeTeamsButton::OnDestroy() {
    MainProject::TeamController* teams = Game::TeamController.get();
    if (teams == nullptr) {
        return;
    }
    // The controller may have been replaced since Start, so the stored pointer is only compared
    // and never dereferenced.
    if (listened == teams) {
        teams->OnTeamRelationsChanged.Unsubscribe(this, &ChangeTeamsButton::Refresh);
    }
    listened = nullptr;
    // Comes after unsubscribing, so a change event raised by the reset cannot reach this dying
    // object. It also runs when Start turned the switch off.
    teams->ResetRelations();
}

void ChangeTeamsButton::ChangeTeams() {
    MainProject::TeamController* teams = Game::TeamController.get();
    if (teams == nullptr) {
        return;
    }
    const bool allies = teams->IsAllies(sourceTeam, targetTeam);
    teams->SetTeamPairRelation(
        sourceTeam, targetTeam,
        allies ? MainProject::TeamRelation::Enemies : MainProject::TeamRelation::Allies);
    MainProject::UiPart::ChangeTeamButton::AngryInfoPanel* explanation = angryInfoPanel.Get();
    // The key is written only when there is a panel to show, so a switch without one does not use
    // up the explanation. It is saved before the panel opens, so quitting while it is open does
    // not bring it back.
    if (explanation != nullptr && !Engine::SettingsStore::HasKey(ANGRY_MODE_WINDOW_SHOWED)) {
        Engine::SettingsStore::SetInt(ANGRY_MODE_WINDOW_SHOWED, 1);
        Engine::SettingsStore::Save();
        explanation->Show();
    }
}

bool ChangeTeamsButton::ExplanationOpen() const {
    const MainProject::UiPart::ChangeTeamButton::AngryInfoPanel* explanation = angryInfoPanel.Get();
    return explanation != nullptr && explanation->GetObject().IsActiveInHierarchy();
}

// Unlike ChangeTeams, this sets a given relation whatever the current one is, and never opens the
// explanation.
void ChangeTeamsButton::ForceChangeTeam(bool isAllies) {
    if (MainProject::TeamController* teams = Game::TeamController.get()) {
        teams->SetTeamPairRelation(
            sourceTeam, targetTeam,
            isAllies ? MainProject::TeamRelation::Allies : MainProject::TeamRelation::Enemies);
    }
}

void ChangeTeamsButton::Refresh() {
    const MainProject::TeamController* teams = Game::TeamController.get();
    const bool isAlly = teams != nullptr && teams->IsAllies(sourceTeam, targetTeam);
    // The initial lastAlliesValue is a default, not something observed. Without this branch, teams
    // that start as allies would differ from false and count as a change, with animation and
    // particles.
    if (firstTime) {
        firstTime = false;
        if (ChangeTeamSlider* slider = teamSlider.Get()) {
            slider->SetState(isAlly, true);
        }
    } else {
        // The event can also arrive when this pair's relation stayed the same; then nothing is
        // replayed or counted.
        if (isAlly == lastAlliesValue) {
            return;
        }
        ++relationChanges;
        if (Engine::Animator* animator = selfAnimator.Get()) {
            animator->Play(SHOW_STATE, -1, 0.0f);
        }
        if (ChangeTeamSlider* slider = teamSlider.Get()) {
            slider->SetState(isAlly, false);
        }
        SpawnRelationParticles(isAlly);
    }
    // Stored only after the comparison above, which needs the previous value.
    lastAlliesValue = isAlly;
    for (const Engine::Ref<Panels::ChangeTeamDirectButton>& side : teamButtons) {
        if (Panels::ChangeTeamDirectButton* button = side.Get()) {
            button->Refresh(isAlly);
        }
    }
    if (Engine::Image* icon = iconImage.Get()) {
        icon->Sprite = isAlly ? allyIconSprite : enemyIconSprite;
    }
}

// Plays the effect on the unit the player currently controls, and quietly does nothing without a
// particle, a level or an available unit.
void ChangeTeamsButton::SpawnRelationParticles(bool isAlly) {
    const Engine::Template* particle = isAlly ? onUserAlliesParticle : onUserEnemyParticle;
    if (particle == nullptr || MainProject::InGameContext::Current == nullptr) {
        return;
    }
    const MainProject::UserUnitController* user =
        MainProject::InGameContext::Current->UserUnitController.Get();
    MainProject::UnitPart::IUnit* unit = user != nullptr ? user->Current().Unit.Value() : nullptr;
    if (unit == nullptr || !unit->IsAvailable()) {
        return;
    }
    MainProject::InGameContext::LevelParticlesPool().Pop(particle, &unit->transform(), true);
}

}  // namespace GameUI
