#pragma once

#include "citylife/cars/ICarInputProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace MainProject {

class CarObject;

/// The input state of a car, on its root: whoever drives writes it, the drive model reads it.
class BaseCarInputProvider : public Engine::Component, public virtual ICarInputProvider {
public:
    /// The car's `Target`; without a `CarObject` on this object, an error line and this object's own
    /// transform (looked up again on every call).
    Engine::Transform& CarTransform() override;
    MainProject::TransmissionState TransmissionState() const override { return transmissionState; }
    void SetTransmissionState(MainProject::TransmissionState state) override { transmissionState = state; }
    float MotorValue() const override { return motorValue; }
    void SetMotorValue(float value) override { motorValue = value; }
    float SteerValue() const override { return steerValue; }
    void SetSteerValue(float value) override { steerValue = value; }
    bool IsBreaking() const override { return isBreaking; }
    void SetIsBreaking(bool value) override { isBreaking = value; }

    /// Neutral, no heading, not braking.
    void Reset() override;
    void OnEnable() override;

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Ref<CarObject> carObject;
    MainProject::TransmissionState transmissionState = MainProject::TransmissionState::Neutral;
    float steerValue = 0.0f;
    float motorValue = 0.0f;
    bool isBreaking = false;
};

}  // namespace MainProject
