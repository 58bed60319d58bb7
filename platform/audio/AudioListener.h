#pragma once

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

/// Where positional sound is heard from. Only one listener is used: the one enabled most recently
/// that is still enabled on an active object.
class AudioListener : public Component {
public:
    template <class V>
    void VisitFields(V&) {}

    ~AudioListener() override;

    /// The listener in use, or null when there is none.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

/// What the mixer needs of the listener for one block.
struct AudioListenerPose {
    bool Present = false;              ///< false: no listener, so every sound is heard as plain 2D
    Vector3 Position;                  ///< world position
    Vector3 Right = Vector3::Right();  ///< world direction of the listener's right ear, unit length
};

}  // namespace Engine
