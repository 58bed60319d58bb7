#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// A kind of thing in a level (citizen, police, interaction point, ...): a data-less asset used only
/// as an identity key.
class ObjectTag : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
