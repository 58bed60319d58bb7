#pragma once

#include <vector>

#include "economy/repair/PunchableElementBase.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
}

namespace MainProject {

/// A punchable decoration with an animation ("Punch" from the ask until the punch starts) and extra
/// parts that grow in when it is switched on and shrink away, switching it off, when it is stopped.
class PunchableElementAnimated : public PunchableElementBase {
public:
    static constexpr float GROW_TIME = 0.5f;    ///< seconds: extra parts grow from 0 when switched on
    static constexpr float SHRINK_TIME = 0.3f;  ///< seconds: extra parts shrink to 0 when stopped

    void DoPunch() override;
    void OnCompletePunch() override;
    void StopPunch() override;

    void OnEnable() override;

    template <class V>
    void VisitFields(V& visit) {
        PunchableElementBase::VisitFields(visit);
        visit("additionalTargets", additionalTargets);
        visit("punchAnimator", punchAnimator);
    }

private:
    void SetPunchParameter(bool value) const;

    std::vector<Engine::Ref<Engine::SceneObject>> additionalTargets;
    Engine::Ref<Engine::Animator> punchAnimator;  // unset: none
};

}  // namespace MainProject
