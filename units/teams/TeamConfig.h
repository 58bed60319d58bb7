#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// A team's identity: a data-less asset compared by identity.
class TeamConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
