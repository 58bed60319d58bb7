#pragma once

namespace Engine {
class Transform;
}

namespace MainProject {

/// What a controlled object offers the gameplay camera to follow instead of its root (a car's body).
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual Engine::Transform* CameraTargetTransform() const = 0;
};

}  // namespace MainProject
