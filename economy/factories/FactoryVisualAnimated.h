#pragma once

#include "economy/factories/FactoryVisualBase.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
}

namespace MainProject {

/// A factory look driven by its animator's bool "Work".
class FactoryVisualAnimated : public FactoryVisualBase {
public:
    static constexpr const char* WORK_PARAMETER = "Work";

    template <class V>
    void VisitFields(V& visit) {
        visit("selfAnimator", selfAnimator);
    }

protected:
    void WorkImlementation() override;

private:
    Engine::Ref<Engine::Animator> selfAnimator;
};

}  // namespace MainProject
