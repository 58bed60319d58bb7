#pragma once

#include "platform/core/Component.h"

namespace MainProject {

class BaseShakeConfig;

/// Debug helper: the R key plays `testConfig` at this object's position, to tune shakes in a level.
class TestOfShakeableCamera : public Engine::Component {
public:
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("testConfig", testConfig);
    }

private:
    const BaseShakeConfig* testConfig = nullptr;
};

}  // namespace MainProject
