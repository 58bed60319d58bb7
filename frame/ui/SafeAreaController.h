#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Geometry.h"

namespace Engine {
class RectTransform;
}

namespace Shared {

/// Keeps interface rectangles inside the screen's safe area by anchoring them to it. It lays them out
/// once when it starts; on a phone, where the safe area can change (rotation), it follows every change.
class SafeAreaController : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("safeAreas", safeAreas);
    }

private:
    void ApplySafeArea();

    std::vector<Engine::Ref<Engine::RectTransform>> safeAreas;  ///< the rectangles kept inside the safe area
    Engine::Rect lastSafeArea;  ///< the safe area last laid out, screen pixels; zero until first read
};

}  // namespace Shared
