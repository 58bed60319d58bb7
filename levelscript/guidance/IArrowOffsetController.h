#pragma once

namespace MainProject {

/// What a target offers the destination arrow: how far above it the arrow floats, metres.
class IArrowOffsetController {
public:
    virtual ~IArrowOffsetController() = default;
    virtual float TutorialArrowOffset() const = 0;
};

}  // namespace MainProject
