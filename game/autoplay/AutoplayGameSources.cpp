/*
 * Answers the autoplayer's questions from the live level: where the quest leads, where the
 * guidance leads and where to tap on the finish board. Both sources follow pointers from
 * InGameContext::Current and return nothing at the first missing link, so they can be asked on
 * each frame, with or without a level. No state is kept between calls. Places come back as world
 * points, while the board's button goes through ScreenTapOf, whose screen fractions Autoplayer.cpp
 * turns back into pixels.
 */
#include "game/autoplay/AutoplayGameSources.h"

#include "frame/context/InGameContext.h"
#include "game/autoplay/AutoplayWorldButtons.h"
#include "levelscript/guidance/TargetIndicator.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/FinishPanelHolder.h"
#include "levelscript/hud/panels/FinishPanelWithCard.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "levelscript/quests/BaseQuest.h"
#include "levelscript/quests/KillEnemiesQuest.h"
#include "levelscript/quests/QuestsController.h"
#include "levelscript/quests/TurnFireQuest.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "units/control/UserUnitController.h"
#include "units/fire/FlammableController.h"
#include "units/fire/IFlammable.h"

namespace MainProject::Autoplay {

std::optional<Engine::Vector2> ScreenTapOf(Engine::RectTransform* rect) {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Tested before the divisions below. On a screen of zero size 0 / 0 gives NaN, and that would
    // pass the range test further down because comparisons with NaN are false.
    if (rect == nullptr || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre. Corner y counts up
    // from the bottom and a tap counts down from the top, hence the 1 minus. On a 1000 by 500
    // screen, corners (800, 50) and (900, 100) give 0.85 across and 1 - 75 / 500 = 0.85 down.
    const Engine::Vector2 tap((corners[0].x + corners[2].x) * 0.5f / width,
                              1.0f - (corners[0].y + corners[2].y) * 0.5f / height);
    if (tap.x < 0 || tap.x > 1 || tap.y < 0 || tap.y > 1) {
        return std::nullopt;
    }
    return tap;
}

namespace {

// A fire quest's flame indicators show what burns: the player goes to the nearest fire, and stops a
// spray's reach short of it rather than walking into the flames.
std::optional<Engine::Vector3> FireQuestStandPoint(Engine::Vector3 player) {
    // Relies on the caller having checked InGameContext::Current, as ActiveQuestTarget does.
    const FirePart::FlammableController* fires = InGameContext::Current->FlammableController.Get();
    if (fires == nullptr) {
        return std::nullopt;
    }
    std::optional<Engine::Vector3> nearest;
    float best = 0;
    for (const Engine::Ref<FirePart::IFlammable>& flammable : fires->AllFlammables()) {
        const FirePart::IFlammable* fire = flammable.Get();
        if (fire == nullptr || fire->FlameState() != FirePart::FlameState::OnFire) {
            continue;
        }
        const Engine::Vector3 at = fire->transform().Position();
        // The squared distance ranks the fires without a square root. It includes height, unlike
        // the stand-off below.
        const float distance = (at - player).SqrMagnitude();
        if (!nearest || distance < best) {
            nearest = at;
            best = distance;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    // Flat vector from the fire toward the player. With the player at the origin and the fire at x
    // = 10 it is (-10, 0, 0), and the point returned is 10 - 2.5 = 7.5 along x, at the fire's
    // height.
    Engine::Vector3 back(player.x - nearest->x, 0, player.z - nearest->z);
    // This also keeps a zero vector away from Normalized() when the player stands on the fire.
    // Returning the player's own position makes PickGoal see the walk as arrived, so the stick is
    // let go.
    if (back.SqrMagnitude() <= GameQuestSource::FIRE_STAND_OFF * GameQuestSource::FIRE_STAND_OFF) {
        return player;  // close enough already: stand and spray
    }
    return *nearest + back.Normalized() * GameQuestSource::FIRE_STAND_OFF;
}

}  // namespace

std::optional<Engine::Vector3> GameQuestSource::ActiveQuestTarget() const {
    if (InGameContext::Current == nullptr || InGameContext::Current->QuestsController == nullptr) {
        return std::nullopt;
    }
    const BaseQuest* quest = InGameContext::Current->QuestsController->ActiveQuest();
    if (quest == nullptr || quest->IsCompleted()) {
        return std::nullopt;
    }
    if (quest->ArrowTarget()) {
        return quest->ArrowTarget();
    }
    // A kill quest points at its units (the edge indicators show them): the nearest still about.
    const auto* kill = dynamic_cast<const KillEnemiesQuest*>(quest);
    const UserUnitController* user = InGameContext::Current->UserUnitController.Get();
    const Engine::Transform* body = user != nullptr ? user->Current().GetActiveTransform() : nullptr;
    // A fire quest is settled here and does not reach the enemy search, even when nothing burns
    // and the answer is empty.
    if (body != nullptr && dynamic_cast<const TurnFireQuest*>(quest) != nullptr) {
        return FireQuestStandPoint(body->Position());
    }
    if (kill == nullptr || body == nullptr) {
        return std::nullopt;
    }
    std::optional<Engine::Vector3> nearest;
    float best = 0;
    for (const UnitPart::UnitIdProxy& enemy : kill->Enemies()) {
        const UnitPart::IUnit* unit = enemy.Value();
        // Ids that no longer resolve to a unit and units out of play are passed over. If none
        // remain the result is empty, and PickGoal goes on to the guidance.
        if (unit == nullptr || !unit->IsAvailable()) {
            continue;
        }
        const Engine::Vector3 at = unit->sceneObject().GetTransform().Position();
        const float distance = (at - body->Position()).SqrMagnitude();
        if (!nearest || distance < best) {
            nearest = at;
            best = distance;
        }
    }
    return nearest;
}

std::optional<Engine::Vector3> GameQuestSource::GuidanceTarget() const {
    if (InGameContext::Current == nullptr) {
        return std::nullopt;
    }
    // The ground arrow outranks the edge indicator, which is consulted only when this yields null.
    if (const Engine::Transform* target = ShownArrowTarget()) {
        return target->Position();
    }
    const UiPart::UiInGame* hud = InGameContext::Current->UiInGame.Get();
    const UiPart::TargetIndicatorPanel* indicator = hud != nullptr ? hud->TargetIndicatorPanel() : nullptr;
    // Only the edge arrow shows a way: a box sits over something the player already sees.
    const TargetIndicator* shape = indicator != nullptr ? indicator->Indicator() : nullptr;
    if (indicator != nullptr && indicator->IsActive() && shape != nullptr &&
        shape->ActiveType() == TargetIndicatorType::Arrow) {
        if (const Engine::Transform* target = indicator->Target()) {
            return target->Position();
        }
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> GameBoardSource::NextButtonTap() const {
    if (InGameContext::Current == nullptr) {
        return std::nullopt;
    }
    const UiPart::UiInGame* hud = InGameContext::Current->UiInGame.Get();
    const UiPart::FinishPanelHolder* holder = hud != nullptr ? hud->FinishPanelHolder() : nullptr;
    if (holder == nullptr || !holder->BoardShown()) {
        return std::nullopt;
    }
    const GameUI::Panels::FinishPanelBase* panel = holder->CurrentFinishPanel();
    if (panel == nullptr) {
        return std::nullopt;
    }
    // A card board names its button; a plain board has just the one.
    const auto* card = dynamic_cast<const GameUI::Panels::FinishPanelWithCard*>(panel);
    Engine::Button* next =
        card != nullptr ? card->NextButton() : panel->GetComponentInChildren<Engine::Button>();
    // An active button may still be growing, so its scale is tested too. At 0.5 it is skipped and
    // looked at again on a later read; at exactly 0.95 it is accepted.
    if (next == nullptr || !next->GetObject().IsActiveInHierarchy() ||
        next->GetTransform().LocalScale().x < TAPPABLE_SCALE) {
        return std::nullopt;
    }
    return ScreenTapOf(next->GetComponent<Engine::RectTransform>());
}

}  // namespace MainProject::Autoplay
