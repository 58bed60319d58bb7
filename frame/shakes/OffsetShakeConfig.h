#pragma once

#include "frame/shakes/BaseShakeConfig.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/FieldRange.h"

namespace MainProject {

/// A kick of the live camera: out to `Offset` in `OffsetTime`, back to rest in `ReturnTime`.
///
///     {"type": "OffsetShakeConfig", "Offset": [0, 0, -0.3], "OffsetTime": 0.05, "ReturnTime": 0.15}
class OffsetShakeConfig : public BaseShakeConfig {
public:
    Engine::Vector3 Offset;  ///< metres along the camera's right, up and forward axes at the peak
    float OffsetTime = 0;    ///< game seconds from rest to the peak, > 0
    float ReturnTime = 0;    ///< game seconds from the peak back to rest, > 0

    template <class V>
    void VisitFields(V& visit) {
        BaseShakeConfig::VisitFields(visit);
        visit("Offset", Offset);
        visit("OffsetTime", OffsetTime, Engine::FieldRange::Above(0));
        visit("ReturnTime", ReturnTime, Engine::FieldRange::Above(0));
    }
};

}  // namespace MainProject
