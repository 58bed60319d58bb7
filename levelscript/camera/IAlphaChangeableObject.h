#pragma once

namespace MainProject {

/// Something that can turn see-through while it hides the player.
class IAlphaChangeableObject {
public:
    virtual ~IAlphaChangeableObject() = default;
    /// True fades the object down to its low alpha, false fades it back to opaque.
    virtual void SetAlphaState(bool useAlpha) = 0;
};

}  // namespace MainProject
