#pragma once

namespace Engine {
class Transform;
}

namespace MainProject {

/// Anything in the world that has a transform.
class ITransform {
public:
    virtual ~ITransform() = default;
    virtual Engine::Transform& transform() const = 0;
};

}  // namespace MainProject
