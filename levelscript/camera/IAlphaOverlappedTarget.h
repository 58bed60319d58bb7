#pragma once

namespace MainProject {

/// The player's controlled body (a unit or a car) as the see-through service follows it: whatever
/// stands between it and the camera fades.
class IAlphaOverlappedTarget {
public:
    virtual ~IAlphaOverlappedTarget() = default;
    /// Seconds between two searches for what hides the body.
    virtual float SearchDelay() const = 0;
};

}  // namespace MainProject
