#pragma once

namespace Engine {
class Transform;
}

namespace MainProject::UnitPart {

class HierarchyTransformIdConfig;

/// Answers the transform of a named anchor.
class IHierarchyTransformOwner {
public:
    virtual ~IHierarchyTransformOwner() = default;
    /// Null when the key is not known.
    virtual Engine::Transform* GetHierarchyTransform(const HierarchyTransformIdConfig* key) const = 0;
};

}  // namespace MainProject::UnitPart
