#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/guidance/TargetIndicatorSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/fire/FlammableIdProxy.h"

namespace Engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject {

class ObjectTag;
namespace FirePart {
class IFlammable;
}
namespace UiPart {
class TargetIndicatorPanel;
}

/// No delay of its own between two shows of the indicator: the helper's authored one applies.
inline constexpr float NO_CUSTOM_SHOW_DELAY = -1.0f;

/// Looks every `searchDelay` seconds for the nearest target that is off screen and, once targets have
/// stayed out of sight for a while, points the HUD's indicator at it. Disabled until started.
class FindOffScreenHelperBase : public Engine::Component {
public:
    float searchDelay = 0.2f;  ///< seconds of game time between two searches, >= 0
    float delayToShow = 3.0f;  ///< countdown before the indicator shows, seconds
    float delayToHide = 1.0f;  ///< least seconds the indicator stays before a search hides it

    template <class V>
    void VisitFields(V& visit) {
        visit("searchDelay", searchDelay);
        visit("delayToShow", delayToShow);
        visit("delayToHide", delayToHide);
    }

    /// Disabled until started.
    void Awake() override;
    void Update() override;

    /// Sets the indicator's skin and starts searching; a positive delay replaces `delayToShow`.
    void Initialize(TargetIndicatorSkin skin, float customDelayBetweenShows);
    /// Hides the indicator and stops searching.
    void Stop();

    Engine::Transform* ActiveTarget() const;

protected:
    /// Sets `activeTarget` (and `anyOnScreen`) from the kind's targets; may `Stop` the search.
    virtual void FindTargets() = 0;
    /// The player's active position, or false without one.
    static bool PlayerPosition(Engine::Vector3& position);
    /// Keeps the nearest off-screen candidate; returns true when `candidate` is on screen.
    bool Consider(Engine::Transform& candidate, Engine::Vector3 player, float& bestDistance);

    Engine::Ref<Engine::Camera> mainCamera;
    float lastSearchTime = 0;
    Engine::Ref<Engine::SceneObject> activeTarget;
    Engine::Ref<UiPart::TargetIndicatorPanel> arrowPanel;
    float timeToShow = 0;
    bool anyOnScreen = false;
    float nextHideDelayTime = 0;
    bool started = false;
};

/// Points the screen-edge indicator at the nearest available off-screen unit of a list.
class FindOffScreenTargetsArrowsHelper : public FindOffScreenHelperBase {
public:
    void StartSearchForTargets(const std::vector<UnitPart::UnitIdProxy>& units, TargetIndicatorSkin skin,
                               float customDelayBetweenShows = NO_CUSTOM_SHOW_DELAY);

    template <class V>
    void VisitFields(V& visit) {
        FindOffScreenHelperBase::VisitFields(visit);
    }

protected:
    void FindTargets() override;

private:
    std::vector<UnitPart::UnitIdProxy> targets;
};

/// Points the indicator at the nearest object carrying one of the tags, on screen or not.
class FindOffScreenWithTagHelper : public FindOffScreenHelperBase {
public:
    void StartSearchForTargets(const std::vector<const ObjectTag*>& tags, TargetIndicatorSkin skin,
                               bool autoComplete, float customDelayBetweenShows = NO_CUSTOM_SHOW_DELAY);

    template <class V>
    void VisitFields(V& visit) {
        FindOffScreenHelperBase::VisitFields(visit);
        visit("targetTags", targetTags);
        visit("autoComplete", autoComplete);
    }

protected:
    void FindTargets() override;

private:
    std::vector<const ObjectTag*> targetTags;
    bool autoComplete = false;  // stop once nothing carries the tags
};

/// Points the indicator at the nearest burning object off screen; stops once nothing burns.
class FindOffScreenFlamesHelper : public FindOffScreenHelperBase {
public:
    /// Adds to the targets of an earlier start.
    void StartSearchForTargets(const std::vector<FirePart::IFlammable*>& flammables, TargetIndicatorSkin skin,
                               float customDelayBetweenShows = NO_CUSTOM_SHOW_DELAY);

    template <class V>
    void VisitFields(V& visit) {
        FindOffScreenHelperBase::VisitFields(visit);
    }

protected:
    void FindTargets() override;

private:
    std::vector<FirePart::FlammableIdProxy> targets;
};

}  // namespace MainProject
