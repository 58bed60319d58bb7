#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class VirtualCamera;

/// Sits on the main camera: after the late-update hooks it makes the active virtual camera of highest
/// priority live (the later activated one on a tie), blends to it from the previous view, and moves the
/// real camera there.
class CameraBrain : public Component {
public:
    float DefaultBlend = 1;  ///< seconds of an ease-in-out blend between two live cameras (0 = cut)

    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
    bool IsBlending() const { return blendLeft > 0; }

    void OnEnable() override;
    void OnDisable() override;
    /// One pass of the camera system (the frame loop's camera phase calls it).
    void UpdateCameras(float deltaTime, float noiseTime);

    static CameraBrain* Current();

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultBlend", DefaultBlend);
    }

private:
    Ref<VirtualCamera> live;
    /// The cameras being updated this frame, a copy since an update may switch cameras on or off; kept
    /// from frame to frame so the copy allocates nothing.
    std::vector<VirtualCamera*> updating;
    Vector3 blendFromPosition;
    Quaternion blendFromRotation;
    float blendFromFieldOfView = 60;
    float blendLeft = 0;
    float blendLength = 0;
    bool hasView = false;
};

}  // namespace Engine
