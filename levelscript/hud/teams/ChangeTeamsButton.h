#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"

namespace Engine {
class Animator;
class Image;
class Sprite;
}  // namespace Engine

namespace MainProject {
class TeamConfig;
class TeamController;
namespace UiPart::ChangeTeamButton {
class AngryInfoPanel;
}
}  // namespace MainProject

namespace GameUI {

namespace Panels {
class ChangeTeamDirectButton;
}
class ChangeTeamSlider;

/// The HUD switch that flips how two teams regard each other (the town's citizens toward the player).
/// The relation lives in the game-wide team controller, so the switch also follows changes made
/// elsewhere; leaving the level puts the authored relations back.
class ChangeTeamsButton : public Engine::Component {
public:
    /// Stored once the explanation has been shown; global, not per level.
    static constexpr const char* ANGRY_MODE_WINDOW_SHOWED = "PP_AngMdShh";
    /// The state played on every relation change.
    static constexpr const char* SHOW_STATE = "Show";

    /// Flips the relation; the first flip ever also opens the explanation.
    void ChangeTeams();
    void ForceChangeTeam(bool isAllies);
    /// The relation the switch shows.
    bool ShowsAllies() const { return lastAlliesValue; }
    /// Times the switch saw the relation change (not counting its first look).
    int RelationChanges() const { return relationChanges; }
    /// The first-time explanation is showing.
    bool ExplanationOpen() const;

    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("sourceTeam", sourceTeam);
        visit("targetTeam", targetTeam);
        visit("iconImage", iconImage);
        visit("allyIconSprite", allyIconSprite);
        visit("enemyIconSprite", enemyIconSprite);
        visit("customTargetName", customTargetName);
        visit("teamButtons", teamButtons);
        visit("selfAnimator", selfAnimator);
        visit("teamSlider", teamSlider);
        visit("angryInfoPanel", angryInfoPanel);
        visit("onUserAlliesParticle", onUserAlliesParticle);
        visit("onUserEnemyParticle", onUserEnemyParticle);
    }

private:
    void Refresh();
    void SpawnRelationParticles(bool isAlly);

    const MainProject::TeamConfig* sourceTeam = nullptr;
    const MainProject::TeamConfig* targetTeam = nullptr;
    Engine::Ref<Engine::Image> iconImage;
    const Engine::Sprite* allyIconSprite = nullptr;
    const Engine::Sprite* enemyIconSprite = nullptr;
    std::string customTargetName;  ///< a scene object that must exist for the switch to be used; may be empty
    std::vector<Engine::Ref<Panels::ChangeTeamDirectButton>> teamButtons;
    Engine::Ref<Engine::Animator> selfAnimator;
    Engine::Ref<ChangeTeamSlider> teamSlider;
    Engine::Ref<MainProject::UiPart::ChangeTeamButton::AngryInfoPanel> angryInfoPanel;  ///< may be empty
    const Engine::Template* onUserAlliesParticle = nullptr;                             ///< may be empty
    const Engine::Template* onUserEnemyParticle = nullptr;                              ///< may be empty
    bool firstTime = true;
    bool lastAlliesValue = false;
    int relationChanges = 0;
    MainProject::TeamController* listened = nullptr;  // the controller we joined when we started
};

}  // namespace GameUI
