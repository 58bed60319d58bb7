#pragma once

#include <vector>

#include "frame/units/UnitIdProxy.h"
#include "levelscript/guidance/TargetIndicatorSkin.h"
#include "platform/core/Component.h"

namespace MainProject {

class ObjectTag;
namespace FirePart {
class IFlammable;
}

/// No delay of its own between two shows of the indicator: the helper's authored one applies.
inline constexpr float NO_CUSTOM_SHOW_DELAY = -1.0f;

/// Points the screen-edge indicator at the nearest off-screen enemy of a list. The search itself comes
/// with the guidance work; starting it does nothing yet.
class FindOffScreenTargetsArrowsHelper : public Engine::Component {
public:
    void StartSearchForTargets(const std::vector<UnitPart::UnitIdProxy>&, TargetIndicatorSkin,
                               float /*customDelayBetweenShows*/ = NO_CUSTOM_SHOW_DELAY) {}

    template <class V>
    void VisitFields(V&) {}
};

/// Points the indicator at the nearest object carrying one of the tags. Starting it does nothing yet.
class FindOffScreenWithTagHelper : public Engine::Component {
public:
    void StartSearchForTargets(const std::vector<const ObjectTag*>&, TargetIndicatorSkin,
                               bool /*autoComplete*/,
                               float /*customDelayBetweenShows*/ = NO_CUSTOM_SHOW_DELAY) {}

    template <class V>
    void VisitFields(V&) {}
};

/// Points the indicator at the nearest burning object. Starting it does nothing yet.
class FindOffScreenFlamesHelper : public Engine::Component {
public:
    void StartSearchForTargets(const std::vector<FirePart::IFlammable*>&, TargetIndicatorSkin,
                               float /*customDelayBetweenShows*/ = NO_CUSTOM_SHOW_DELAY) {}

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
