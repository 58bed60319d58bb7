#pragma once

namespace MainProject {

/// The get-in trigger on a car's child object, as the car sees it: it shows or hides its marker.
class ICarGetInTrigger {
public:
    virtual ~ICarGetInTrigger() = default;
    virtual void SetVisualActiveState(bool state) = 0;
};

}  // namespace MainProject
