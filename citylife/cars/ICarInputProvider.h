#pragma once

namespace MainProject {

/// A car's input state, written by the player's stick or by the AI and read by the wheels.
class ICarInputProvider {
public:
    virtual ~ICarInputProvider() = default;
};

}  // namespace MainProject
