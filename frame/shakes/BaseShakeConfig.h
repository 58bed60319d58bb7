#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// A camera shake asset that weapons and explosions hand to `ShakeableCamera::StartShake`; each kind
/// plays differently.
class BaseShakeConfig : public Engine::Asset {
public:
    ~BaseShakeConfig() override = 0;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
