#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The town's districts and the waypoints that belong to each.
class DistrictsManager : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
