/*
 * Searches at intervals for a target outside the camera view and hands it to the HUD's indicator
 * panel. The base class owns the timing, the showing and hiding, and the choice of the nearest
 * candidate; each subclass supplies the targets through FindTargets. StartSearchForTargets stores
 * the list and calls Initialize, which enables the component so that Update can run. A search ends
 * through Stop, which a subclass may call from inside FindTargets, so Update checks for that
 * before touching the panel again.
 */
#include "levelscript/guidance/FindOffScreenHelpers.h"

#include "frame/context/InGameContext.h"
#include "frame/helpers/DistanceExtensions.h"
#include "frame/helpers/VisibleTargetHelper.h"
#include "frame/ids/ISceneObject.h"
#include "frame/units/IUnit.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/hud/panels/TargetIndicatorPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "units/control/UserUnitController.h"
#include "units/fire/IFlammable.h"

namespace MainProject {

TOWNHOLD_COMPONENT(FindOffScreenTargetsArrowsHelper);
TOWNHOLD_COMPONENT(FindOffScreenWithTagHelper);
TOWNHOLD_COMPONENT(FindOffScreenFlamesHelper);

void FindOffScreenHelperBase::Awake() {
    // Initialize may already have run by the time Awake does; without this test, Awake would
    // switch off a search that was just started.
    if (!started) {
        SetEnabled(false);
    }
}

void FindOffScreenHelperBase::Initialize(TargetIndicatorSkin skin, float customDelayBetweenShows) {
    started = true;
    mainCamera = Engine::Camera::Main();
    UiPart::UiInGame* hud =
        InGameContext::Current != nullptr ? InGameContext::Current->UiInGame.Get() : nullptr;
    arrowPanel = hud != nullptr ? hud->TargetIndicatorPanel() : nullptr;
    if (UiPart::TargetIndicatorPanel* panel = arrowPanel.Get()) {
        panel->SetIndicatorSkin(skin);
    }
    SetEnabled(true);
    // The custom delay overwrites the field itself, so a later start without one keeps using it.
    // NO_CUSTOM_SHOW_DELAY is -1 and leaves the field alone.
    if (customDelayBetweenShows > 0) {
        delayToShow = customDelayBetweenShows;
    }
    timeToShow = delayToShow;
}

void FindOffScreenHelperBase::Stop() {
    if (UiPart::TargetIndicatorPanel* panel = arrowPanel.Get()) {
        panel->SetTarget(nullptr);
    }
    SetEnabled(false);
}

Engine::Transform* FindOffScreenHelperBase::ActiveTarget() const {
    Engine::SceneObject* object = activeTarget.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

bool FindOffScreenHelperBase::PlayerPosition(Engine::Vector3& position) {
    const UserUnitController* user =
        InGameContext::Current != nullptr ? InGameContext::Current->UserUnitController.Get() : nullptr;
    const Engine::Transform* active = user != nullptr ? user->Current().GetActiveTransform() : nullptr;
    if (active == nullptr) {
        return false;
    }
    position = active->Position();
    return true;
}

bool FindOffScreenHelperBase::Consider(Engine::Transform& candidate, Engine::Vector3 player,
                                       float& bestDistance) {
    // One visible candidate is enough to settle the search: the caller stops looping, and
    // anyOnScreen outweighs an off-screen target picked earlier in the same pass.
    if (Helpers::VisibleTargetHelper::IsPositionVisible(mainCamera.Get(), candidate.Position())) {
        anyOnScreen = true;
        return true;
    }
    const float distance = (candidate.Position() - player).SqrMagnitude();
    // The first candidate is taken whatever its distance, because bestDistance starts at 0 and
    // would beat everything. This relies on Update clearing activeTarget before each search.
    // Distances are squared, which is enough for comparing.
    if (!activeTarget || distance < bestDistance) {
        activeTarget = &candidate.GetObject();
        bestDistance = distance;
    }
    return false;
}

void FindOffScreenHelperBase::Update() {
    const float now = Engine::Time::GameTime();
    timeToShow -= Engine::Time::DeltaTime();
    // Despite its name, lastSearchTime holds the time of the next search: a search at 10.0 with a
    // delay of 0.2 sets it to 10.2. The countdown above still runs on the frames skipped here.
    if (now < lastSearchTime) {
        return;
    }
    anyOnScreen = false;
    lastSearchTime = now + searchDelay;
    activeTarget = nullptr;
    FindTargets();
    if (!IsEnabled()) {
        return;  // the search stopped itself
    }
    UiPart::TargetIndicatorPanel* panel = arrowPanel.Get();
    Engine::Transform* target = ActiveTarget();
    if (anyOnScreen || target == nullptr) {
        // Within the hold period neither the indicator nor the countdown is reset. If the last
        // pointing search ran at 10.0 with delayToHide 1, a target coming into view at 10.4
        // changes nothing until a search at 11.0 or later.
        if (now >= nextHideDelayTime) {
            timeToShow = delayToShow;
            if (panel != nullptr) {
                panel->SetTarget(nullptr);
            }
        }
        return;
    }
    // The countdown also runs down by one search step here: with the defaults it shows after about half
    // of `delayToShow`.
    timeToShow -= searchDelay;
    // Each search step takes off about 0.4 with a searchDelay of 0.2, so 3 seconds run out after
    // roughly 1.5. The countdown then stays negative, so later searches move the indicator to the
    // nearest target at once and extend the hold.
    if (timeToShow < 0) {
        if (panel != nullptr) {
            panel->SetTarget(target);
        }
        nextHideDelayTime = now + delayToHide;
    }
}

void FindOffScreenTargetsArrowsHelper::StartSearchForTargets(const std::vector<UnitPart::UnitIdProxy>& units,
                                                             TargetIndicatorSkin skin,
                                                             float customDelayBetweenShows) {
    targets = units;
    Initialize(skin, customDelayBetweenShows);
}

void FindOffScreenTargetsArrowsHelper::FindTargets() {
    Engine::Vector3 player;
    // Having no player is not the same as having no targets: the search stays enabled and tries
    // again at the next interval.
    if (!PlayerPosition(player)) {
        return;
    }
    bool examined = false;
    float best = 0;
    for (const UnitPart::UnitIdProxy& handle : targets) {
        UnitPart::IUnit* unit = handle.Value();
        // Unavailable units are skipped but stay in the list, so one that becomes available during
        // the search counts again.
        if (unit == nullptr || !unit->IsAvailable()) {
            continue;
        }
        examined = true;
        if (Consider(unit->transform(), player, best)) {
            return;
        }
    }
    // Reached only when no unit was on screen. If none was even available, the search ends and
    // needs a new start.
    if (targets.empty() || !examined) {
        Stop();
    }
}

void FindOffScreenWithTagHelper::StartSearchForTargets(const std::vector<const ObjectTag*>& tags,
                                                       TargetIndicatorSkin skin, bool complete,
                                                       float customDelayBetweenShows) {
    targetTags = tags;
    autoComplete = complete;
    Initialize(skin, customDelayBetweenShows);
}

void FindOffScreenWithTagHelper::FindTargets() {
    Engine::Vector3 player;
    if (!PlayerPosition(player)) {
        return;
    }
    // No visibility test: the indicator keeps pointing at a tagged object on screen, as a box.
    ISceneObject* found =
        targetTags.empty() ? nullptr : Helpers::DistanceExtensions::GetClosestObject(player, targetTags);
    if (found != nullptr) {
        activeTarget = &found->sceneObject();
    } else if (autoComplete) {
        Stop();
    }
}

void FindOffScreenFlamesHelper::StartSearchForTargets(const std::vector<FirePart::IFlammable*>& flammables,
                                                      TargetIndicatorSkin skin,
                                                      float customDelayBetweenShows) {
    for (FirePart::IFlammable* flammable : flammables) {
        if (flammable != nullptr) {
            targets.emplace_back(*flammable);
        }
    }
    Initialize(skin, customDelayBetweenShows);
}

void FindOffScreenFlamesHelper::FindTargets() {
    Engine::Vector3 player;
    if (!PlayerPosition(player)) {
        return;
    }
    bool examined = false;
    float best = 0;
    for (const FirePart::FlammableIdProxy& handle : targets) {
        FirePart::IFlammable* flammable = handle.Value();
        // An object that is not burning stays in the list and counts again if it catches fire
        // while others keep the search going.
        if (flammable == nullptr || flammable->FlameState() != FirePart::FlameState::OnFire) {
            continue;
        }
        examined = true;
        if (Consider(flammable->transform(), player, best)) {
            return;
        }
    }
    if (!examined) {
        Stop();
    }
}

}  // namespace MainProject
