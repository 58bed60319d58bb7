#pragma once

#include <vector>

#include "levelscript/camera/IAlphaChangeableObject.h"
#include "levelscript/camera/IAlphaOverlappedTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {

/// Fades out what stands between the camera and the player so the player stays in sight. It checks
/// the target's line of sight every `SearchDelay` seconds of game time and runs only while it has a
/// target.
class AlphaOverlappingController : public Engine::Component {
public:
    /// Follows a new body: one check at once, then one every `SearchDelay`. An empty target fades every
    /// occluder back and switches the controller off.
    void SetNewTarget(IAlphaOverlappedTarget* newTarget);

    IAlphaOverlappedTarget* Target() const { return target.Get(); }
    /// The objects now see-through, in the order they turned; destroyed or pooled ones left out at the
    /// next check.
    const std::vector<Engine::Ref<IAlphaChangeableObject>>& ActiveObjects() const { return activeObjects; }

    void Awake() override;
    void Update() override;

    template <class V>
    void VisitFields(V&) {}

private:
    void Check();
    /// Every see-through object fades back and leaves the list.
    void ReleaseAll();

    Engine::Ref<IAlphaOverlappedTarget> target;
    std::vector<Engine::Ref<IAlphaChangeableObject>> activeObjects;
    int alphaLayerMask = 0;
    float currentDelay = 0;
    float delayBetweenChecks = 0;
    std::vector<Engine::Ref<IAlphaChangeableObject>> currentTargets;
};

}  // namespace MainProject
