#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The player's base: its rescued survivors and the work buildings they are sent to.
class BaseController : public Engine::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
