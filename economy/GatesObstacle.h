#pragma once

#include "economy/mining/IMiningObstacle.h"
#include "platform/core/Component.h"

namespace MainProject {

/// Put on gates: they hide resource nodes behind them from mining units.
class GatesObstacle : public Engine::Component, public IMiningObstacle {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
