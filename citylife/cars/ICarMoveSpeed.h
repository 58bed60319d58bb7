#pragma once

namespace MainProject {

/// How fast a car is going, as its sounds and run-over damage read it.
class ICarMoveSpeed {
public:
    virtual ~ICarMoveSpeed() = default;
};

}  // namespace MainProject
