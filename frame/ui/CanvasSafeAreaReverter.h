#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Shared::Helpers {

class CanvasSafeAreaController;

/// Stretches a child of a safe-area rectangle back over the whole screen, for backgrounds that must
/// reach under the notch while the content above them stays inside the safe area.
class CanvasSafeAreaReverter : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V&) {}

private:
    void Refresh();

    Engine::Ref<CanvasSafeAreaController> scaler;      ///< the nearest controller on this object or above it
    Engine::Ref<Engine::RectTransform> rectTransform;  ///< this object's own rectangle
};

}  // namespace Shared::Helpers
