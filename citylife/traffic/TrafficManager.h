#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The ambient traffic: cars that circulate along the waypoint routes around the player.
class TrafficManager : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
