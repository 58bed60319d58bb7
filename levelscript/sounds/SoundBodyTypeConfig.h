#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// What a colliding body is made of (wood, metal, flesh ...); data-less, compared by identity.
class SoundBodyTypeConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
