#pragma once

#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "units/jet/JetBlasterBase.h"

namespace Shared::JetPart {

/// A blaster that drives itself, for trying jets out: it keeps a jet of `jetColor` flowing toward its
/// end point, or only while Space is held when `autoActive` is off.
class JetBlasterExample : public JetBlasterBase {
public:
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        JetBlasterBase::VisitFields(visit);
        visit("endPoint", endPoint);
        visit("jetColor", jetColor);
        visit("autoActive", autoActive);
    }

private:
    Engine::Ref<Engine::SceneObject> endPoint;
    Engine::Color jetColor = Engine::Color::White();
    bool autoActive = true;
};

}  // namespace Shared::JetPart
