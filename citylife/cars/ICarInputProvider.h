#pragma once

#include "frame/helpers/IResettable.h"

namespace Engine {
class Transform;
}

namespace MainProject {

/// The gear a car's input asks for.
enum class TransmissionState { Neutral = 0, Drive = 1, Reverse = 2 };

/// A car's input state, written by the player's stick or by the AI and read by the wheels.
/// (`SteerValue`, 0, `MotorValue`) is the world-space heading the driver wants, not wheel and pedal
/// positions: the drive model turns it into steering against the car's own heading.
class ICarInputProvider : public virtual IResettable {
public:
    ~ICarInputProvider() override = default;

    /// The car's reference transform.
    virtual Engine::Transform& CarTransform() = 0;
    virtual MainProject::TransmissionState TransmissionState() const = 0;
    virtual void SetTransmissionState(MainProject::TransmissionState state) = 0;
    /// World z of the wanted heading, -1..1.
    virtual float MotorValue() const = 0;
    virtual void SetMotorValue(float value) = 0;
    /// World x of the wanted heading, -1..1.
    virtual float SteerValue() const = 0;
    virtual void SetSteerValue(float value) = 0;
    /// Set while the player's stick is released or input is off; the drive model counts braking time.
    virtual bool IsBreaking() const = 0;
    virtual void SetIsBreaking(bool value) = 0;
};

}  // namespace MainProject
